/*
 * Installs a terminate handler that logs the exception in flight, with its type, message and call
 * stack, as one log line, then aborts. uncaughtExceptionMessage builds that line, quoting each
 * frame so that quotes or line breaks inside it cannot split the line.
 */
#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/app_log.h"
#include "common/deleter.h"

namespace vantari {

namespace {

std::string demangle(const char* mangled) {
    int status = 0;
    // On a nonzero status, or when nothing is returned, the mangled name is kept as it is.
    const CHandle<char, std::free> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status));
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::vector<std::string> currentCallStack() {
    void* frames[128];
    // At most 128 frames are taken; a deeper stack is cut to its innermost 128.
    const int count = ::backtrace(frames, 128);
    const CHandle<char*, std::free> symbols(::backtrace_symbols(frames, count));
    std::vector<std::string> stack;
    // When backtrace_symbols returns null the stack stays empty, and the log line shows "[]".
    if (!symbols) return stack;
    for (int i = 0; i < count; ++i) stack.emplace_back(symbols.get()[i]);
    return stack;
}

// A tab inside a frame becomes the two characters \t and a quote becomes \", so the frame stays
// within its quotes on one line.
void appendQuotedFrame(std::string& out, std::string_view frame) {
    out += '"';
    for (char c : frame) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    out += '"';
}

[[noreturn]] void terminateHandler() {
    // When terminate is called with no exception in flight, nothing is logged and the process only
    // aborts.
    if (std::exception_ptr inFlight = std::current_exception()) {
        UncaughtException exception;
        try {
            // Rethrowing is the only way to reach the object: a std::exception gives its dynamic
            // type and what(), while anything else gives only its type name.
            std::rethrow_exception(inFlight);
        } catch (const std::exception& e) {
            exception.name = demangle(typeid(e).name());
            exception.reason = e.what();
        } catch (...) {
            const std::type_info* type = abi::__cxa_current_exception_type();
            exception.name = type != nullptr ? demangle(type->name()) : "unknown exception";
        }
        exception.callStackSymbols = currentCallStack();
        logUncaughtException(exception);
    }
    // What the default handler does: end the process with SIGABRT (and a core, if enabled).
    std::abort();
}

}  // namespace

std::string uncaughtExceptionMessage(const UncaughtException& exception) {
    std::string message = "UNCAUGHT: ";
    message += exception.name;
    message += ": ";
    // With no reason the name is followed directly by the list, as in "UNCAUGHT: Foo:  ["a",
    // "b"]".
    if (exception.reason) message += *exception.reason;
    message += " [";
    for (std::size_t i = 0; i < exception.callStackSymbols.size(); ++i) {
        if (i > 0) message += ", ";
        appendQuotedFrame(message, exception.callStackSymbols[i]);
    }
    message += ']';
    return message;
}

void logUncaughtException(const UncaughtException& exception) {
    appLog(uncaughtExceptionMessage(exception));
}

void installUncaughtExceptionHandler() {
    std::set_terminate(terminateHandler);
}

}  // namespace vantari
