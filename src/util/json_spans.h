#pragma once

#include <cstddef>
#include <string_view>

// Walks a JSON text finding where its values start and end, without reading
// them: the caller has each value read on its own. It checks only the JSON
// around the values it hands out (braces, brackets, colons, commas, white
// space) and that each value starts as a JSON value starts; what is inside a
// value is for its reader to check. Where the text is not what it expects, it
// throws JsonSpans::Unexpected.
class JsonSpans {
public:
    struct Unexpected {};

    explicit JsonSpans(std::string_view text) : m_text(text) {}

    // Skips white space, then takes `c`; false, taking nothing, when the next
    // character is another.
    bool skip(char c);
    // The same, but the character must be there.
    void expect(char c);
    // The next value, from its first character to its last: a text with its
    // quotes, an object or array with its braces or brackets, or a literal or
    // number.
    std::string_view value();
    // Only white space is left.
    void expectEnd();

private:
    void skipWhitespace();
    void skipText();
    void skipContainer();
    void skipLiteral();

    std::string_view m_text;
    std::size_t m_at = 0;
};
