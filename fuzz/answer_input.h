#pragma once

#include "services/http_message.h"

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes as they are.
inline QByteArray inputBytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as a whole answer, its head in the first line and the body after it:
//
//     200 application/json; charset=utf-8
//     {"leads":[]}
//
// A head that is no number reads as status 0, as a status line the transport
// could not read would; a missing content type stays empty.
inline HttpResponse answerFromInput(const uint8_t *data, size_t size) {
    const QByteArray input = inputBytes(data, size);
    const qsizetype lineEnd = input.indexOf('\n');
    const QByteArray head = lineEnd < 0 ? input : input.left(lineEnd);
    const qsizetype blank = head.indexOf(' ');
    HttpResponse answer;
    answer.status = (blank < 0 ? head : head.left(blank)).toInt();
    answer.contentType = blank < 0 ? QByteArray() : head.mid(blank + 1).trimmed();
    answer.body = lineEnd < 0 ? QByteArray() : input.mid(lineEnd + 1);
    return answer;
}

// The input as the body of a successful JSON answer, the way every record
// reaches its reader.
inline HttpResponse jsonAnswerFromInput(const uint8_t *data, size_t size) {
    return {200, "application/json", inputBytes(data, size)};
}
