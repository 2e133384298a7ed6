#pragma once

#include <QByteArrayView>
#include <QSet>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// Holds each distinct text once, so that the records of one answer share the
// texts many of them have in common (a status, a city, an owner's name)
// instead of each holding a copy of its own.
class SharedTexts {
public:
    // The held text equal to `text`; `text` itself, held from now on, the first time.
    QString operator()(const QString &text) { return *m_texts.insert(text); }
    std::optional<QString> operator()(const std::optional<QString> &text) {
        return text ? std::optional((*this)(*text)) : std::nullopt;
    }

    // The held text whose UTF-8 form is `utf8`: decoded only the first time it
    // comes, so that a text read straight from bytes costs nothing to share.
    QString fromUtf8(std::string_view utf8) {
        const auto found = m_decoded.find(utf8);
        if (found != m_decoded.end())
            return found->second;
        const QString text = QString::fromUtf8(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
        return m_decoded.emplace(utf8, text).first->second;
    }

private:
    struct Utf8Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view utf8) const { return std::hash<std::string_view>()(utf8); }
    };

    QSet<QString> m_texts;
    std::unordered_map<std::string, QString, Utf8Hash, std::equal_to<>> m_decoded;
};
