#pragma once

#include <string>

namespace kelvane::test {

#ifdef KELVANE_CONVERT
// The converter program; KELVANE_CONVERT is its path, set by each test folder that runs it.
inline const std::string kConverter = KELVANE_CONVERT;
#endif
// A two-pin pinout file and the CSV it converts to.
inline const std::string kPinout = "Device/Package demo\n\nA1\t0\tIO_A \nA2\tNA\tGND \n";
inline const std::string kCsv =
    "Pin Group,Number,Name,Type,Swap,Seq.\r\nGate-A,A1,IO_A,Undefined,0,1\r\nGate-B,A2,GND,Undefined,0,1\r\n";
inline const std::string kNotFound = "File is Not Found\xEF\xBC\x81";

}  // namespace kelvane::test
