#include "PackagePinout.h"

namespace kelvane::test {
namespace {

// Ball rows skip the letters that read like digits or each other.
constexpr const char* kRows = "ABCDEFGHJKLMNPRTUVWY";
constexpr int kRowCount = 20;
constexpr int kColumns = 48;

class Pinout {
public:
    void pin(const std::string& bank, const std::string& name)
    {
        // Rows past Y go on as AA, AB, ..., then AAA: as many letters as it takes.
        std::string row;
        for (int index = ball_ / kColumns + 1; index > 0; index = (index - 1) / kRowCount)
            row.insert(row.begin(), kRows[(index - 1) % kRowCount]);
        const std::string number = row + std::to_string(ball_ % kColumns + 1);
        ++ball_;
        // The tab layout drops the last character of each name, a blank in these files.
        text_ += number + "\t" + bank + "\t" + name + " \r\n";
    }

    void pins(int count, const std::string& bank, const std::string& name)
    {
        for (int i = 0; i < count; ++i)
            pin(bank, name);
    }

    std::string text(const std::string& heading) const
    {
        return heading + "\r\n\r\n" + text_ + "\r\n\t\tTotal Number of Pins, " + std::to_string(ball_) + "\r\n";
    }

private:
    std::string text_;
    int ball_ = 0;
};

void ioBank(Pinout& pinout, int bank)
{
    const std::string b = std::to_string(bank);
    pinout.pin(b, "IO_0_" + b);
    for (int pair = 1; pair <= 24; ++pair) {
        const std::string lane = "IO_L" + std::to_string(pair);
        const std::string tile = "_T" + std::to_string((pair - 1) / 6);
        const std::string role = pair == 12 ? "_MRCC" : pair == 13 ? "_SRCC" : pair == 6 ? "_VREF" : "";
        pinout.pin(b, lane + "P" + tile + role + "_" + b);
        pinout.pin(b, lane + "N" + tile + role + "_" + b);
    }
    pinout.pin(b, "IO_25_" + b);
    pinout.pins(12, "NA", "GND");
    pinout.pins(6, b, "VCCO_" + b);
}

void transceiverQuad(Pinout& pinout, int quad)
{
    const std::string q = std::to_string(quad);
    for (int lane = 0; lane < 4; ++lane) {
        const std::string l = std::to_string(lane);
        for (const char* pin : {"MGTHRXP", "MGTHRXN", "MGTHTXP", "MGTHTXN"})
            pinout.pin(q, pin + l + "_" + q);
    }
    for (const char* pin : {"MGTREFCLK0P_", "MGTREFCLK0N_", "MGTREFCLK1P_", "MGTREFCLK1N_", "MGTRREF_"})
        pinout.pin(q, pin + q);
    pinout.pins(6, "NA", "GND");
    pinout.pins(3, "NA", "MGTAVCC");
    pinout.pins(2, "NA", "MGTAVTT");
}

}  // namespace

std::string packagePinout(int ioBanks, int transceiverQuads)
{
    Pinout pinout;
    for (const char* name : {"CCLK_0", "DONE_0", "INIT_B_0", "PROGRAM_B_0", "M0_0", "M1_0", "M2_0", "TCK_0", "TMS_0",
             "TDI_0", "TDO_0", "CFGBVS_0", "DXP_0", "DXN_0", "VP_0", "VN_0", "VREFP_0", "VREFN_0", "POR_OVERRIDE"})
        pinout.pin("0", name);
    pinout.pin("0", "VCCADC_0");
    pinout.pin("0", "GNDADC_0");
    pinout.pin("0", "VCCBATT_0");
    for (int bank = 0; bank < ioBanks; ++bank) {
        ioBank(pinout, 12 + bank);
        if (bank % 4 == 3) {
            pinout.pins(16, "NA", "VCCINT");
            pinout.pins(6, "NA", "VCCAUX");
            pinout.pins(4, "NA", "VCCBRAM");
        }
    }
    for (int quad = 0; quad < transceiverQuads; ++quad)
        transceiverQuad(pinout, 224 + quad);
    pinout.pin("NA", "RSVDGND");
    pinout.pins(24, "NA", "NC");
    return pinout.text("Device/Package kx7k410tffg2892 2026-12-01 09:30:00");
}

std::string pinoutWithRows(int rows)
{
    std::string text = "Device/Package kvfault 2026-12-01 09:30:00\r\n\r\n";
    for (int i = 0; i < rows; ++i) {
        const std::string bank = std::to_string(12 + i / 48);
        const std::string number = std::string(1, static_cast<char>('A' + i / 44 % 20)) + std::to_string(i % 44 + 1);
        switch (i % 48) {
        case 40:
        case 41:
        case 42:
        case 43:
            text += number + "\tNA\tGND \r\n";
            break;
        case 44:
        case 45:
        case 46:
        case 47:
            text += number + "\t" + bank + "\tVCCO_" + bank + " \r\n";
            break;
        default:
            text += number + "\t" + bank + "\tIO_L" + std::to_string(i % 40 / 2) + (i % 2 ? "N" : "P") + "_T1_" + bank
                + " \r\n";
        }
    }
    return text;
}

}  // namespace kelvane::test
