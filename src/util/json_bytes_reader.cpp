#include "util/json_bytes_reader.h"

#include "util/json_spans.h"
#include "util/shared_texts.h"
#include "util/timestamp.h"

#include <QVarLengthArray>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// Thrown where JsonRecordReader would refuse, or read otherwise; caught below.
struct Declined {};

// Far below the 1024 levels Qt's parser takes (one of them the array the
// answer is read inside), so that no answer read here is too deep for it.
constexpr size_t maxDepth = 256;

// The parser grows past this for a longer lead.
constexpr size_t leadBytesFirstAllowed = 64 * 1024;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// Qt's parser drops a byte-order mark at the start of a text or key, so such a
// text would not read the same in both.
bool startsWithByteOrderMark(std::string_view text) {
    return text.substr(0, byteOrderMark.size()) == byteOrderMark;
}

// Whether Qt's parser takes the value as simdjson did: it refuses a number
// that underflows to zero, which simdjson reads as 0. A number written as a
// zero with a fraction or exponent is declined too, as the two cannot be told
// apart once read.
bool readsAlikeInQt(simdjson::dom::element value) {
    switch (value.type()) {
    case simdjson::dom::element_type::DOUBLE:
        return value.get_double().value_unsafe() != 0.0;
    case simdjson::dom::element_type::ARRAY: {
        const simdjson::dom::array elements = value.get_array().value_unsafe();
        return std::all_of(elements.begin(), elements.end(), readsAlikeInQt);
    }
    case simdjson::dom::element_type::OBJECT: {
        const simdjson::dom::object fields = value.get_object().value_unsafe();
        return std::all_of(fields.begin(), fields.end(), [](const simdjson::dom::key_value_pair &field) {
            return readsAlikeInQt(field.value);
        });
    }
    default:
        return true;
    }
}

bool isAscii(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// A key's first slot in the table of fields, from its length and three of its
// code units: enough to part the keys of a record, and the same for an ASCII
// key in UTF-8 and in UTF-16.
template <typename Units> std::size_t slotOf(const Units &key) {
    const std::size_t size = std::size_t(key.size());
    const auto unit = [&key](std::size_t index) {
        return std::size_t(std::make_unsigned_t<typename Units::value_type>(key[index]));
    };
    return size == 0 ? 0 : size * 131 + unit(0) * 31 + unit(size / 2) * 7 + unit(size - 1);
}

std::size_t slotOf(QStringView key) {
    return slotOf(std::u16string_view(key.utf16(), std::size_t(key.size())));
}

// Whether the UTF-8 key read from the answer is the ASCII key `key`.
bool sameKey(std::string_view utf8, QStringView key) {
    return utf8.size() == std::size_t(key.size()) &&
           std::equal(utf8.begin(), utf8.end(), key.begin(),
                      [](char byte, QChar c) { return uchar(byte) == c.unicode(); });
}

// The text a value holds, as simdjson read it.
std::string_view utf8Of(simdjson::dom::element value) {
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS || startsWithByteOrderMark(text))
        throw Declined();
    return text;
}

QString textOf(simdjson::dom::element value) {
    const std::string_view text = utf8Of(value);
    return QString::fromUtf8(QByteArrayView(text.data(), qsizetype(text.size())));
}

QDateTime timestampOf(simdjson::dom::element value) {
    const std::string_view text = utf8Of(value);
    // Timestamps are short ASCII texts: read them from the stack, not from a QString of their own.
    std::array<char16_t, 64> units{};
    const bool ascii = std::all_of(text.begin(), text.end(), [](char byte) { return uchar(byte) < 0x80; });
    const std::optional<QDateTime> timestamp =
        ascii && text.size() <= units.size()
            ? parseIsoTimestamp(QStringView(units.data(), std::copy(text.begin(), text.end(), units.begin())))
            : parseIsoTimestamp(textOf(value));
    if (!timestamp)
        throw Declined();
    return *timestamp;
}

} // namespace

class JsonBytesRecord::Fields {
public:
    // Takes the fields of `object` in place of the previous object's, after
    // checking that they read alike in Qt.
    void take(simdjson::dom::object object) {
        m_fields.clear();
        for (const simdjson::dom::key_value_pair &field : object) {
            if (startsWithByteOrderMark(field.key) || !readsAlikeInQt(field.value))
                throw Declined();
            m_fields.append({field.key, field.value});
        }
        // Open addressing, at most half full; a later field of the same key takes the earlier's slot.
        std::size_t slots = 16;
        while (slots < 2 * std::size_t(m_fields.size()))
            slots *= 2;
        m_mask = slots - 1;
        m_slots.resize(qsizetype(slots));
        std::fill(m_slots.begin(), m_slots.end(), empty);
        for (qsizetype index = 0; index < m_fields.size(); ++index) {
            const std::string_view key = m_fields[index].key;
            std::size_t slot = slotOf(key) & m_mask;
            while (m_slots[slot] != empty && m_fields[m_slots[slot]].key != key)
                slot = (slot + 1) & m_mask;
            m_slots[slot] = index;
        }
    }

    // The value of the last field under `key`, or null when there is none.
    const simdjson::dom::element *find(QStringView key) const {
        if (!isAscii(key))
            return findByDecoding(key);
        for (std::size_t slot = slotOf(key) & m_mask; m_slots[slot] != empty; slot = (slot + 1) & m_mask)
            if (sameKey(m_fields[m_slots[slot]].key, key))
                return &m_fields[m_slots[slot]].value;
        return nullptr;
    }

private:
    static constexpr qsizetype empty = -1;

    struct Field {
        std::string_view key;
        simdjson::dom::element value;
    };

    // Records have ASCII keys; any other key is compared through its decoding.
    const simdjson::dom::element *findByDecoding(QStringView key) const {
        for (qsizetype index = m_fields.size() - 1; index >= 0; --index) {
            const std::string_view utf8 = m_fields[index].key;
            if (QAnyStringView::equal(QUtf8StringView(utf8.data(), qsizetype(utf8.size())), key))
                return &m_fields[index].value;
        }
        return nullptr;
    }

    QVarLengthArray<Field, 32> m_fields;
    QVarLengthArray<qsizetype, 64> m_slots;
    std::size_t m_mask = 0;
};

namespace {

// The value under `key` unless it is missing or null.
const simdjson::dom::element *present(const JsonBytesRecord::Fields &fields, QStringView key) {
    const simdjson::dom::element *value = fields.find(key);
    return value && !value->is_null() ? value : nullptr;
}

const simdjson::dom::element &required(const JsonBytesRecord::Fields &fields, QStringView key) {
    if (const simdjson::dom::element *value = present(fields, key))
        return *value;
    throw Declined();
}

} // namespace

bool JsonBytesRecord::has(QStringView key) const {
    return present(m_fields, key) != nullptr;
}

QString JsonBytesRecord::requiredText(QStringView key) const {
    return textOf(required(m_fields, key));
}

std::optional<QString> JsonBytesRecord::optionalText(QStringView key) const {
    const simdjson::dom::element *value = present(m_fields, key);
    return value ? std::optional(textOf(*value)) : std::nullopt;
}

QString JsonBytesRecord::requiredText(QStringView key, SharedTexts &shared) const {
    return shared.fromUtf8(utf8Of(required(m_fields, key)));
}

std::optional<QString> JsonBytesRecord::optionalText(QStringView key, SharedTexts &shared) const {
    const simdjson::dom::element *value = present(m_fields, key);
    return value ? std::optional(shared.fromUtf8(utf8Of(*value))) : std::nullopt;
}

QString JsonBytesRecord::requiredText(QStringView key, QStringView fallbackKey) const {
    if (auto text = optionalText(key, fallbackKey))
        return *std::move(text);
    throw Declined();
}

std::optional<QString> JsonBytesRecord::optionalText(QStringView key, QStringView fallbackKey) const {
    return has(key) ? optionalText(key) : optionalText(fallbackKey);
}

std::optional<bool> JsonBytesRecord::optionalBool(QStringView key) const {
    const simdjson::dom::element *value = present(m_fields, key);
    if (!value)
        return std::nullopt;
    bool flag = false;
    if (value->get_bool().get(flag) != simdjson::SUCCESS)
        throw Declined();
    return flag;
}

QDateTime JsonBytesRecord::requiredTimestamp(QStringView key) const {
    return timestampOf(required(m_fields, key));
}

std::optional<QDateTime> JsonBytesRecord::optionalTimestamp(QStringView key) const {
    const simdjson::dom::element *value = present(m_fields, key);
    return value ? std::optional(timestampOf(*value)) : std::nullopt;
}

namespace {

// One value of the answer, read on its own by `parser`; valid until its next reading.
simdjson::dom::element parsed(simdjson::dom::parser &parser, std::string_view json) {
    simdjson::dom::element value;
    if (parser.parse(json.data(), json.size()).get(value) != simdjson::SUCCESS)
        throw Declined();
    return value;
}

struct AnswerField {
    std::string_view key;
    std::string_view value;
};

// The fields of the answer's object, as they stand in its bytes.
std::vector<AnswerField> answerFields(std::string_view answer) {
    JsonSpans spans(answer);
    std::vector<AnswerField> fields;
    spans.expect('{');
    if (!spans.skip('}')) {
        do {
            const std::string_view key = spans.value();
            spans.expect(':');
            fields.push_back({key, spans.value()});
        } while (spans.skip(','));
        spans.expect('}');
    }
    spans.expectEnd();
    return fields;
}

// The elements of an array, as they stand in its bytes.
std::vector<std::string_view> arrayElements(std::string_view array) {
    JsonSpans spans(array);
    std::vector<std::string_view> elements;
    spans.expect('[');
    if (!spans.skip(']')) {
        do
            elements.push_back(spans.value());
        while (spans.skip(','));
        spans.expect(']');
    }
    spans.expectEnd();
    return elements;
}

// The array under `arrayKey`: of a key given twice the last value counts, and
// every other value must still read alike in Qt.
std::string_view recordsArray(simdjson::dom::parser &parser, const std::vector<AnswerField> &fields,
                              QStringView arrayKey) {
    std::optional<std::string_view> records;
    for (const AnswerField &field : fields) {
        std::string_view key;
        if (parsed(parser, field.key).get_string().get(key) != simdjson::SUCCESS ||
            startsWithByteOrderMark(key))
            throw Declined();
        const bool isRecords = isAscii(arrayKey) && sameKey(key, arrayKey);
        const std::optional<std::string_view> passed = isRecords ? records : field.value;
        if (passed && !readsAlikeInQt(parsed(parser, *passed)))
            throw Declined();
        if (isRecords)
            records = field.value;
    }
    if (!records || !records->starts_with('['))
        throw Declined();
    return *records;
}

} // namespace

// The answer is walked for where its values lie, and each lead is read on its
// own by one parser used again for every lead: one tape for a whole answer of
// 100,000 leads touches some 35,000 fresh pages of memory, which on some
// machines cost more than the rest of the reading.
bool forEachJsonBytesRecord(const QByteArray &utf8, QStringView arrayKey,
                            const std::function<void(qsizetype)> &reserve,
                            const std::function<void(const JsonBytesRecord &)> &read) {
    simdjson::dom::parser parser;
    // A lead lies two levels down in the answer: inside its object and the array.
    if (parser.allocate(leadBytesFirstAllowed, maxDepth - 2) != simdjson::SUCCESS)
        return false;
    try {
        const std::string_view answer(utf8.constData(), std::size_t(utf8.size()));
        const std::vector<std::string_view> elements =
            arrayElements(recordsArray(parser, answerFields(answer), arrayKey));
        reserve(qsizetype(elements.size()));
        JsonBytesRecord::Fields fields;
        for (const std::string_view element : elements) {
            simdjson::dom::object object;
            if (parsed(parser, element).get_object().get(object) != simdjson::SUCCESS)
                return false;
            fields.take(object);
            read(JsonBytesRecord(fields));
        }
    } catch (const Declined &) {
        return false;
    } catch (const JsonSpans::Unexpected &) {
        return false;
    }
    return true;
}
