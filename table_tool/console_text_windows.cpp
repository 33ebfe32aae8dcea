#include "console_text_windows.h"

#include "console_text.h"

#include <QString>

#include <windows.h>

#include <string>

namespace mordwick {

namespace {

// Keeps what is written until a flush, then gives the console the whole UTF-8 sequences of it as
// UTF-16, the only text that a console shows the same whatever its code page.
class ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            pending_.push_back(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override
    {
        pending_.append(bytes, static_cast<std::size_t>(count));
        return count;
    }

    int sync() override
    {
        const std::size_t whole = wholeUtf8Length(pending_);
        const QString text = QString::fromUtf8(pending_.data(), static_cast<qsizetype>(whole));
        pending_.erase(0, whole);
        const auto* next = reinterpret_cast<const wchar_t*>(text.utf16());
        DWORD left = static_cast<DWORD>(text.size());
        while (left > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(console_, next, left, &written, nullptr) || written == 0)
                return -1;
            next += written;
            left -= written;
        }
        return 0;
    }

private:
    HANDLE console_;
    std::string pending_;
};

// The stream's buffer, replaced by a console's when the handle is a console.
std::unique_ptr<std::streambuf> consoleBufferFor(DWORD handle)
{
    const HANDLE console = GetStdHandle(handle);
    DWORD mode = 0;
    if (console == INVALID_HANDLE_VALUE || console == nullptr || !GetConsoleMode(console, &mode))
        return nullptr;
    return std::make_unique<ConsoleBuffer>(console);
}

}

ConsoleText::ConsoleText()
    : output_{&std::cout, std::cout.rdbuf(), consoleBufferFor(STD_OUTPUT_HANDLE)},
      errors_{&std::cerr, std::cerr.rdbuf(), consoleBufferFor(STD_ERROR_HANDLE)}
{
    for (Switched* switched : {&output_, &errors_})
        if (switched->console)
            switched->stream->rdbuf(switched->console.get());
}

ConsoleText::~ConsoleText()
{
    for (Switched* switched : {&output_, &errors_})
        if (switched->console) {
            switched->stream->flush();
            switched->stream->rdbuf(switched->before);
        }
}

}
