#include "util/json_spans.h"

#include <cstring>

namespace {

bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A literal or number ends at the first character that may follow a value.
bool endsLiteral(char c) {
    return c == ',' || c == '}' || c == ']' || isWhitespace(c);
}

bool startsLiteral(char c) {
    return c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n';
}

} // namespace

void JsonSpans::skipWhitespace() {
    while (m_at < m_text.size() && isWhitespace(m_text[m_at]))
        ++m_at;
}

bool JsonSpans::skip(char c) {
    skipWhitespace();
    if (m_at == m_text.size() || m_text[m_at] != c)
        return false;
    ++m_at;
    return true;
}

void JsonSpans::expect(char c) {
    if (!skip(c))
        throw Unexpected();
}

void JsonSpans::expectEnd() {
    skipWhitespace();
    if (m_at != m_text.size())
        throw Unexpected();
}

std::string_view JsonSpans::value() {
    skipWhitespace();
    const std::size_t start = m_at;
    const char first = m_at < m_text.size() ? m_text[m_at] : '\0';
    if (first == '"')
        skipText();
    else if (first == '{' || first == '[')
        skipContainer();
    else if (startsLiteral(first))
        skipLiteral();
    else
        throw Unexpected();
    return m_text.substr(start, m_at - start);
}

// From the opening quote to past the closing one: the first quote after it
// that an even number of backslashes comes before.
void JsonSpans::skipText() {
    const std::size_t contentStart = ++m_at;
    for (;;) {
        const void *quote = std::memchr(m_text.data() + m_at, '"', m_text.size() - m_at);
        if (!quote)
            throw Unexpected();
        const std::size_t at = std::size_t(static_cast<const char *>(quote) - m_text.data());
        std::size_t backslashes = 0;
        while (at - backslashes > contentStart && m_text[at - backslashes - 1] == '\\')
            ++backslashes;
        m_at = at + 1;
        if (backslashes % 2 == 0)
            return;
    }
}

// From the opening brace or bracket to past the one that closes it; texts
// inside are passed over whole, so that the braces and brackets they hold do
// not count.
void JsonSpans::skipContainer() {
    std::size_t depth = 0;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at];
        if (c == '"') {
            skipText();
            continue;
        }
        ++m_at;
        if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return;
    }
    throw Unexpected();
}

void JsonSpans::skipLiteral() {
    while (m_at < m_text.size() && !endsLiteral(m_text[m_at]))
        ++m_at;
}
