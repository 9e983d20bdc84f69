#pragma once

#include <string>

#include "ConversionOutcome.h"
#include "ConversionSummary.h"
#include "ConvertedPinObserver.h"
#include "UserMessageSink.h"
#include "ConvertOptions.h"

namespace kelvane {

inline constexpr const char16_t* kMessageCaption = u"Kelvane Ver0.01";
inline constexpr const char16_t* kFileNotFound = u"File is Not Found\uFF01";
inline constexpr const char16_t* kSuccessfullyGenerated = u"File is Successfully Generated\uFF01";

// Turns a pinout file into its CSV pin list, written beside it as PATH.csv.
// The outcome is shown through the sink and returned; a FileError from reading,
// writing or closing leaves Convert unhandled.
class PinoutCsvConverter {
public:
    // pins, when given, is told of every pin written.
    ConversionOutcome Convert(
        const std::u16string& inputPath, UserMessageSink& sink, ConvertedPinObserver* pins = nullptr);
    // The same, for a caller that keeps what the file held apart: summary is
    // the outcome's, complete when the success message is shown.
    ConversionOutcome Convert(const std::u16string& inputPath, UserMessageSink& sink, ConversionSummary& summary,
        ConvertedPinObserver* pins = nullptr);
    // The same, for a file whose packages are columns of their own written as
    // options say: one package alone as PATH.csv, else each as PATH.PACKAGE.csv.
    // summary.packages tells what was written for each; options.packagePins, when
    // given, is told of every package's pins, else pins of a package written alone.
    ConversionOutcome Convert(const std::u16string& inputPath, UserMessageSink& sink, ConversionSummary& summary,
        ConvertedPinObserver* pins, const ConvertOptions& options);
    // The same, showing nothing: the outcome returned is all there is to tell.
    ConversionOutcome Convert(
        const std::u16string& inputPath, ConvertedPinObserver* pins, const ConvertOptions& options);

private:
    ConversionOutcome run(const std::u16string& inputPath, UserMessageSink* sink, ConversionSummary* summary,
        ConvertedPinObserver* pins, const ConvertOptions& options = {});
};

}  // namespace kelvane
