// Writes a large pinout file shaped like a real package file, in any of the
// layouts the converter reads: banks of IO pins with their GND and VCCO runs
// under the layout's own header, and its footer. With --long-pin the file holds
// one pin whose line alone is about SIZE_MIB long.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace {

// Printed to stderr, with exit status 2, for a wrong argument count, an unknown LAYOUT, or a
// SIZE_MIB that isn't a whole positive number.
constexpr const char* kUsage =
    "usage: kelvane-pinout-gen [--long-pin] OUTPUT SIZE_MIB [LAYOUT]\n"
    "LAYOUT: tab (the default), titled-tab, space-aligned, comma-separated, side-by-side (titled tab\n"
    "with name and bank side by side), quoted-comments (comma-separated under quoted comment\n"
    "lines), tab-stop, or the other vendors' intel-per-package, intel-side-by-side (two packages)\n"
    "or lattice (one package column)\n";

// One value per LAYOUT name in kUsage; layoutNamed maps the names, and Output switches on the
// value for the header, the rows and the footer.
enum class Layout {
    Tab,
    TitledTab,
    SpaceAligned,
    CommaSeparated,
    SideBySide,
    QuotedComments,
    TabStop,
    IntelPerPackage,
    IntelSideBySide,
    Lattice,
};

// Sets layout only on a match and returns false otherwise, leaving the Tab default in place. Names
// match exactly, so "Tab" is refused.
bool layoutNamed(std::string_view name, Layout& layout)
{
    if (name == "tab")
        layout = Layout::Tab;
    else if (name == "titled-tab")
        layout = Layout::TitledTab;
    else if (name == "space-aligned")
        layout = Layout::SpaceAligned;
    else if (name == "comma-separated")
        layout = Layout::CommaSeparated;
    else if (name == "side-by-side")
        layout = Layout::SideBySide;
    else if (name == "quoted-comments")
        layout = Layout::QuotedComments;
    else if (name == "tab-stop")
        layout = Layout::TabStop;
    else if (name == "intel-per-package")
        layout = Layout::IntelPerPackage;
    else if (name == "intel-side-by-side")
        layout = Layout::IntelSideBySide;
    else if (name == "lattice")
        layout = Layout::Lattice;
    else
        return false;
    return true;
}

// Ball grids skip letters that read like digits.
constexpr const char* kRowLetters = "ABCDEFGHJKLMNPRTUVWY";
// Length of kRowLetters; next indexes it with row % 20 and row / 20 - 1, so this count must match
// the string.
constexpr int kRowLetterCount = 20;
// Columns per grid row: numbers run from 1 to 44 before the next row letter.
constexpr int kColumns = 44;

class PinNumbers {
public:
    // Rows 0 to 19 give one letter, later rows two. Row 20 gives "AA", and row 45 gives 'B' from
    // 45 / 20 - 1 = 1 and 'F' from 45 % 20 = 5, so its first pin is "BF1".
    std::string next()
    {
        std::string number;
        int row = row_;
        if (row >= kRowLetterCount)
            number += kRowLetters[row / kRowLetterCount - 1];
        number += kRowLetters[row % kRowLetterCount];
        number += std::to_string(column_ + 1);
        if (++column_ == kColumns) {
            column_ = 0;
            // Rows wrap after 20 × 21 = 420, the last being "YY", so past 420 × 44 = 18480 pins
            // the numbers start again at "A1".
            row_ = (row_ + 1) % (kRowLetterCount * (kRowLetterCount + 1));
        }
        return number;
    }

private:
    int row_ = 0;
    int column_ = 0;
};

// One pin with the columns the titled layouts carry besides number, bank and name.
struct Pin {
    std::string number;
    std::string bank;
    std::string name;
    std::string byteGroup;  // memory byte group, or NA
    std::string ioType;     // HP, or NA for power pins
    std::string noConnect;  // devices where the pin is not connected; mostly empty
};

class Output {
public:
    // The comma-separated, tab-stop and Lattice files end lines with "\n", all others with "\r\n";
    // header, row and footer lines all use this ending.
    Output(std::FILE* file, Layout layout)
        : file_(file)
        , layout_(layout)
        , lineEnd_(layout == Layout::CommaSeparated || layout == Layout::TabStop || layout == Layout::Lattice ? "\n"
                                                                                                              : "\r\n")
    {
    }

    // Header lines only go into the buffer; nothing reaches the file until a pin row fills the
    // buffer or main calls flush.
    void header()
    {
        switch (layout_) {
        case Layout::Tab:
            line("Device/Package kvx900ffg1761 2026-12-01 09:30:00");
            line("");
            break;
        case Layout::TitledTab:
            line("Device/Package kvx900ffg1761 2026-12-01 09:30:00");
            line("");
            line("Pin\tBank\tBUFIO2\tPin Description ");
            line("");
            break;
        case Layout::SpaceAligned:
            line("--");
            line("-- Generated pinout for timing runs");
            line("--");
            // Padded to 71 columns, the sum of kSpaceWidths (6+16+19+6+10+14), so the title line
            // is as wide as the rows.
            line(padded("Device/Package kvx900ffg1761 12/01/2026 09:30:00", kSpaceRowWidth));
            line(std::string(kSpaceRowWidth, ' '));
            line(spaceRow({"Pin", "Pin Name", "Memory Byte Group", "Bank", "I/O Type", "No-Connect"}));
            break;
        case Layout::CommaSeparated:
            line("# Generated pinout for timing runs: kvx900ffg1761");
            line("# Revision 1.0");
            line(",,,,,");
            line("Pin,Pin Name,Memory Byte Group,Bank,I/O Type,No-Connect");
            break;
        case Layout::SideBySide:
            line("--  Generated pinout for timing runs: kvx900ffg1761");
            line("-- Pin Name: the function of the pin, with its bank beside it.");
            line("--");
            line("");
            // The gap of kSideBySideGap spaces after the name column matches the one each pin row
            // puts there.
            line("Pin\tPin Name" + std::string(kSideBySideGap, ' ')
                + "Bank\tI/O Type\tSuper Logic Region\tXPIO/GTM Perf\tDDRMC ONLY");
            break;
        case Layout::QuotedComments:
            line("\"#  Generated pinout for timing runs: kvx900ffg1761, revision 1.0\",,,,,,");
            line("# ,,,,,,");
            line("\"# Pin Name: the function of the pin, with its bank as the last part.\"");
            line(",,,,,,");
            line("Pin,Pin Name,Memory Byte Group,Bank,I/O Type,Super Logic Region,No-Connect");
            break;
        case Layout::TabStop:
            line("Device/Package kvx900ffg1761        Generated Tue Dec  1 09:30:00 2026 ");
            line("");
            line("Package\tSlice X/Y\t\tPackage\tBank\tI/O Type");
            line("Pad\tIO X/Y\t\tPin\t\tName");
            line("Name\tLocation");
            line("----------\t------------------\t-------\t----\t--------------");
            break;
        case Layout::IntelPerPackage:
        case Layout::IntelSideBySide:
            line("\"Pin Information for the Generated KVX900 Device");
            line("Version 1.0");
            line("Notes (1), (2)\"");
            line("");
            // The side-by-side Intel header adds a second package column whose quoted title holds
            // a line break, so the header row spans two lines.
            line(std::string(
                     "Bank Number\tVREFB Group\tPin Name/Function\tOptional Function(s)\tConfiguration Function\t")
                + (layout_ == Layout::IntelSideBySide ? "F1761\t\"H1761/\nJ1761\"" : "F1761") + "\tDQS for X8\t");
            break;
        case Layout::Lattice:
            line("# Generated pinout for timing runs: KVX900,,,,,,,");
            line("\"# Pin/Ball Function, Bank and one package\",,,,,,,");
            line(",,,,,,,");
            line("PAD,Pin/Ball Function,Bank,Dual Function,Differential,High Speed,DQS,CABGA1761");
            break;
        }
    }

    // Appends one row in the layout's columns plus the line ending, counts it in pins_, and writes
    // the buffer out once it holds 64 KiB or more.
    void pin(const Pin& pin)
    {
        switch (layout_) {
        case Layout::Tab:
            text_.append(pin.number).append("\t").append(pin.bank).append("\t").append(pin.name).append(" ");
            break;
        case Layout::TitledTab:
            text_.append(pin.number).append("\t").append(pin.bank).append("\t");
            // Power pins, marked by ioType NA, get NA in the BUFIO2 column.
            text_.append(pin.ioType == "NA" ? "NA" : "BUFIO2_2CLK").append("\t").append(pin.name).append(" ");
            break;
        case Layout::SpaceAligned:
            text_.append(spaceRow({pin.number, pin.name, pin.byteGroup, pin.bank, pin.ioType, pin.noConnect}));
            break;
        case Layout::CommaSeparated:
            text_.append(pin.number).append(",").append(pin.name).append(",").append(pin.byteGroup).append(",");
            text_.append(pin.bank).append(",").append(pin.ioType).append(",");
            // The no-connect list holds a comma, so it is quoted to stay one field.
            if (!pin.noConnect.empty())
                text_.append("\"").append(pin.noConnect).append("\"");
            break;
        case Layout::SideBySide: {
            const bool io = pin.ioType != "NA";
            text_.append(pin.number).append("\t").append(pin.name).append(kSideBySideGap, ' ');
            // A pin without a bank gets a space before its tab.
            text_.append(pin.bank).append(pin.bank == "NA" ? " \t" : "\t").append(io ? "XPIO" : "NA");
            text_.append("\tNA\t").append(io ? "HIGH" : "NA").append("\t").append(io ? "DDRMC" : "NA");
            break;
        }
        case Layout::QuotedComments:
            text_.append(pin.number).append(",").append(pin.name).append(",").append(pin.byteGroup).append(",");
            text_.append(pin.bank).append(",").append(pin.ioType).append(",NA,");
            if (!pin.noConnect.empty())
                text_.append("\"").append(pin.noConnect).append("\"");
            break;
        case Layout::TabStop: {
            // Tab stops every 8 columns: a short first value needs a second tab to reach the next column.
            if (pin.ioType != "NA") {
                std::string site = "X";
                site.append(std::to_string(pins_ % 2)).append("Y").append(std::to_string(pins_ % 160));
                text_.append("PAD").append(std::to_string(pins_ + 1)).append("\t\t").append(padded(site, 12));
                text_.append("IOB_").append(site).append("\t\t");
            } else {
                const std::string site = pin.name + "_" + std::to_string(pins_ + 1);
                text_.append(site).append("\t-           ").append(site).append("\t\t");
            }
            text_.append(pin.number)
                .append("\t")
                .append(pin.bank == "NA" ? "-" : pin.bank)
                .append("\t")
                .append(pin.name);
            // The rows come in runs with a blank line between.
            if (pins_ % 64 == 63)
                text_.append(lineEnd_);
            break;
        }
        case Layout::IntelPerPackage:
        case Layout::IntelSideBySide: {
            const bool banked = pin.bank != "NA";
            // A banked pin shows "B12" and "VREFB12N0" for bank 12; a pin without a bank leaves
            // both blank.
            text_.append(banked ? "B" + pin.bank : " ").append("\t  ").append(banked ? "VREFB" + pin.bank + "N0" : "");
            text_.append("\t  ").append(pin.name).append("\t   \t   \t  ").append(pin.number);
            if (layout_ == Layout::IntelSideBySide)
                text_.append("\t  ").append(pin.number);
            text_.append("\t   \t");
            break;
        }
        case Layout::Lattice:
            // The PAD column counts rows from 1, and a pin without a bank shows "-".
            text_.append(std::to_string(pins_ + 1)).append(",").append(pin.name).append(",");
            text_.append(pin.bank == "NA" ? "-" : pin.bank).append(",-,-,-,-,").append(pin.number);
            break;
        }
        text_.append(lineEnd_);
        ++pins_;
        // 1u << 16 is 65536 bytes, so the buffer stays small however large the target is.
        if (text_.size() >= (1u << 16))
            flush();
    }

    void footer()
    {
        // total counts every row pin wrote, the rows of writeLongPin included.
        const std::string total = std::to_string(pins_);
        switch (layout_) {
        case Layout::Tab:
            line("\t\tTotal Number of Pins, " + total);
            break;
        case Layout::TitledTab:
            line("");
            line("");
            line("Total Number of Pins generated, " + total);
            break;
        case Layout::SpaceAligned:
            line(std::string(kSpaceRowWidth, ' '));
            line("Total Number of Pins, " + total);
            break;
        case Layout::CommaSeparated:
            line(",,,,,");
            line("Total Number of Pins," + total);
            break;
        case Layout::SideBySide:
            line("");
            line("Total Number of Pins " + total);
            break;
        case Layout::QuotedComments:
            line("Total Number of Pins," + total + ",,,,");
            break;
        case Layout::TabStop:
        case Layout::Lattice:
            // The rows run to the end of the file.
            break;
        case Layout::IntelPerPackage:
        case Layout::IntelSideBySide:
            line("");
            line("Notes:");
            line("(1) Generated for timing runs.");
            break;
        }
    }

    // Writes and empties the buffer and adds its length to written_, so size() keeps counting
    // every byte produced. Returns false when fwrite wrote fewer bytes.
    bool flush()
    {
        written_ += text_.size();
        const bool ok = std::fwrite(text_.data(), 1, text_.size(), file_) == text_.size();
        text_.clear();
        return ok;
    }

    // Bytes written plus bytes still buffered; this is what writeBanks compares with its target.
    unsigned long long size() const { return written_ + text_.size(); }

private:
    // Widths of the six space-aligned columns, used in order by spaceRow; they add up to
    // kSpaceRowWidth.
    static constexpr int kSpaceWidths[] = {6, 16, 19, 6, 10, 14};
    static constexpr std::size_t kSideBySideGap = 31;
    static constexpr std::size_t kSpaceRowWidth = 71;

    // Pads with spaces up to width but never cuts, so a longer value keeps its length and pushes
    // later columns right.
    static std::string padded(std::string text, std::size_t width)
    {
        if (text.size() < width)
            text.append(width - text.size(), ' ');
        return text;
    }

    // Each value at the start of its column, every column padded to its width.
    static std::string spaceRow(const std::initializer_list<std::string>& values)
    {
        std::string row;
        std::size_t column = 0;
        // Each caller passes six values, one for each entry of kSpaceWidths.
        for (const auto& value : values)
            row += padded(value, static_cast<std::size_t>(kSpaceWidths[column++]));
        return row;
    }

    // Adds a header or footer line to the buffer without the size check that pin makes.
    void line(const std::string& text)
    {
        text_ += text;
        text_ += lineEnd_;
    }

    std::FILE* file_;
    Layout layout_;
    const char* lineEnd_;
    std::string text_;
    unsigned long long written_ = 0;
    unsigned long long pins_ = 0;
};

// Writes whole blocks until size() reaches target, checking only before each block, so the file
// runs past the target by up to one block plus the footer.
void writeBanks(Output& out, unsigned long long target)
{
    PinNumbers numbers;
    // Each block is one bank: 50 I/O pins (IO_0, 24 P/N pairs and IO_25), 8 GND and 4 VCCO, 62
    // rows in all. When block % 4 is 3 it gets 7 more: alternating VCCINT and VCCAUX, then one NC.
    for (int block = 0; out.size() < target; ++block) {
        // Banks run from 12 to 99 and repeat every 88 blocks.
        const std::string bank = std::to_string(12 + block % 88);
        // Blocks 5, 13, 21 and so on carry the no-connect list on their I/O and VCCO pins.
        const std::string noConnect = block % 8 == 5 ? "KU025, KU035" : "";
        out.pin({numbers.next(), bank, "IO_0_" + bank, "NA", "HP", noConnect});
        for (int pair = 1; pair <= 24; ++pair) {
            // Six pairs make one byte group, so pairs 1 to 6 get tile 0 and pair 7 gets tile 1,
            // giving "IO_L7P_T1_12" in bank 12.
            const std::string tile = std::to_string((pair - 1) / 6);
            const std::string lane = "IO_L" + std::to_string(pair);
            out.pin({numbers.next(), bank, lane + "P_T" + tile + "_" + bank, tile, "HP", noConnect});
            out.pin({numbers.next(), bank, lane + "N_T" + tile + "_" + bank, tile, "HP", noConnect});
        }
        out.pin({numbers.next(), bank, "IO_25_" + bank, "NA", "HP", noConnect});
        for (int i = 0; i < 8; ++i)
            out.pin({numbers.next(), "NA", "GND", "NA", "NA", ""});
        for (int i = 0; i < 4; ++i)
            out.pin({numbers.next(), bank, "VCCO_" + bank, "NA", "HP", ""});
        if (block % 4 == 3) {
            for (int i = 0; i < 6; ++i)
                out.pin({numbers.next(), "NA", i % 2 ? "VCCAUX" : "VCCINT", "NA", "NA", ""});
            out.pin({numbers.next(), "NA", "NC", "NA", "NA", ""});
        }
    }
}

// A few pins around one whose name takes up the size asked for.
void writeLongPin(Output& out, unsigned long long target)
{
    out.pin({"A1", "12", "IO_0_12", "NA", "HP", ""});
    // The middle pin's name alone is target bytes long, so its row runs a few bytes past SIZE_MIB;
    // 3 MiB gives a name of 3145728 'L's.
    out.pin({"A2", "12", std::string(target, 'L'), "0", "HP", ""});
    out.pin({"A3", "NA", "GND", "NA", "NA", ""});
}

}  // namespace

int main(int argc, char** argv)
{
    bool longPin = false;
    // --long-pin is recognised only as the first argument; dropping it shifts the rest, so OUTPUT
    // is argv[1] either way.
    if (argc > 1 && std::strcmp(argv[1], "--long-pin") == 0) {
        longPin = true;
        --argc;
        ++argv;
    }
    Layout layout = Layout::Tab;
    // Two or three arguments remain, and a third that names no layout is a usage error.
    if (argc < 3 || argc > 4 || (argc == 4 && !layoutNamed(argv[3], layout))) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    char* end = nullptr;
    const unsigned long long mib = std::strtoull(argv[2], &end, 10);
    // end must reach the end of the string, so "5x" is refused. So are 0 and an empty SIZE_MIB,
    // which parses as 0.
    if (*end != '\0' || mib == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        // File errors exit with status 1, usage errors with 2.
        std::perror(argv[1]);
        return 1;
    }

    // SIZE_MIB in bytes: 5 gives 5 × 1048576 = 5242880.
    const unsigned long long target = mib << 20;
    Output out(file, layout);
    out.header();
    if (longPin)
        writeLongPin(out, target);
    else
        writeBanks(out, target);
    out.footer();

    // The buffer still holds the last rows and the footer; ok is true only when they were written
    // and the file closed.
    const bool ok = out.flush() && std::fclose(file) == 0;
    if (!ok) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
