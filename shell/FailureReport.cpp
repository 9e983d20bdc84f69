/*
 * Maps a caught exception to the text, icon and detail shown for a failure. A SilentFailure yields
 * no report at all.
 */
#include "FailureReport.h"

#include <new>
#include <stdexcept>

#include "files/FileError.h"
#include "QtText.h"

namespace kelvane::shell {

std::optional<FailureReport> describeFailure(std::exception_ptr failure)
{
    try {
        // Rethrowing lets the catch clauses sort the failure by type, and the first clause that
        // matches wins.
        std::rethrow_exception(failure);
    } catch (const SilentFailure&) {
        return std::nullopt;
    } catch (const kelvane::FileError& error) {
        // A file error's message becomes the text and its reason the detail, with the stop icon.
        return FailureReport{toQString(error.message()), PromptIcon::Stop, toQString(error.reason())};
    } catch (const std::bad_alloc&) {
        return FailureReport{QStringLiteral("Out of memory."), PromptIcon::Exclamation, QString()};
    } catch (const std::length_error&) {
        // A string that cannot grow any further is out of memory too.
        return FailureReport{QStringLiteral("Out of memory."), PromptIcon::Exclamation, QString()};
    } catch (const std::invalid_argument&) {
        return FailureReport{QStringLiteral("An invalid argument was encountered."), PromptIcon::Stop, QString()};
    } catch (const std::out_of_range&) {
        return FailureReport{QStringLiteral("An invalid argument was encountered."), PromptIcon::Stop, QString()};
    } catch (...) {
        // Any other type, including one not derived from std::exception, becomes the generic
        // internal error.
        return FailureReport{QStringLiteral("Internal application error."), PromptIcon::Stop, QString()};
    }
}

}  // namespace kelvane::shell
