#pragma once

#include "services/http_message.h"

#include <QByteArray>

#include <optional>

// Reads one HTTP/1.1 response from the bytes of a connection as they arrive:
// interim 1xx answers are skipped, and the body is framed by Content-Length,
// by chunked transfer coding or by the end of the connection.
class HttpResponseParser {
public:
    // Takes the next bytes. Throws TransportError for bytes that are not HTTP.
    void feed(QByteArrayView bytes);
    // The connection has ended. Completes an answer framed by that end;
    // throws TransportError when the answer was cut short.
    void finishAtClose();

    bool isComplete() const { return m_stage == Stage::Complete; }
    // The answer, once complete.
    HttpResponse response() const;

private:
    enum class Stage { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClose, Complete };

    bool step();
    bool takeHead();
    // Moves the bytes still counted in m_remaining to the body, then goes on to next.
    bool takeCounted(Stage next);
    bool takeChunkSize();
    bool takeChunkEnd();
    bool takeTrailerLine();
    void startBody();
    QByteArray header(QByteArrayView name) const;
    std::optional<QByteArray> takeLine(qsizetype limit);

    Stage m_stage = Stage::Head;
    QByteArray m_buffer;
    int m_status = 0;
    HttpHeaders m_headers;
    QByteArray m_body;
    qint64 m_remaining = 0;
};
