#include "services/http_response_parser.h"

#include "util/error.h"

namespace {

// Bounds for the parts that a broken or hostile server could make endless.
constexpr qsizetype maxHeadSize = 64 * 1024;
constexpr qsizetype maxLineSize = 8 * 1024;

[[noreturn]] void notHttp(const QString &what) {
    throw TransportError(QStringLiteral("The backend's answer is not valid HTTP: ") + what);
}

int statusFrom(const QByteArray &statusLine) {
    const QByteArrayList parts = statusLine.split(' ');
    bool isNumber = false;
    const int status = parts.value(1).toInt(&isNumber);
    if (!statusLine.startsWith("HTTP/1.") || parts.value(1).size() != 3 || !isNumber || status < 100)
        notHttp(QStringLiteral("bad status line"));
    return status;
}

HttpHeaders headersFrom(const QByteArrayList &lines) {
    HttpHeaders headers;
    for (const QByteArray &line : lines) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.left(colon).contains(' '))
            notHttp(QStringLiteral("bad header line"));
        headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

qint64 sizeFrom(const QByteArray &text, int base) {
    bool isNumber = false;
    const qint64 size = text.trimmed().toLongLong(&isNumber, base);
    if (!isNumber || size < 0)
        notHttp(QStringLiteral("bad length"));
    return size;
}

} // namespace

void HttpResponseParser::feed(QByteArrayView bytes) {
    m_buffer.append(bytes);
    while (step()) {
    }
}

void HttpResponseParser::finishAtClose() {
    if (m_stage == Stage::UntilClose)
        m_stage = Stage::Complete;
    if (m_stage != Stage::Complete)
        throw TransportError(
            QStringLiteral("The backend closed the connection before its answer was complete"));
}

HttpResponse HttpResponseParser::response() const {
    return {m_status, header("Content-Type"), m_body};
}

bool HttpResponseParser::step() {
    switch (m_stage) {
    case Stage::Head:
        return takeHead();
    case Stage::Body:
        return takeCounted(Stage::Complete);
    case Stage::ChunkSize:
        return takeChunkSize();
    case Stage::ChunkData:
        return takeCounted(Stage::ChunkEnd);
    case Stage::ChunkEnd:
        return takeChunkEnd();
    case Stage::Trailers:
        return takeTrailerLine();
    case Stage::UntilClose:
        m_body += m_buffer;
        m_buffer.clear();
        return false;
    case Stage::Complete:
        return false;
    }
    Q_UNREACHABLE();
}

bool HttpResponseParser::takeHead() {
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0 || end > maxHeadSize) {
        if (m_buffer.size() > maxHeadSize)
            notHttp(QStringLiteral("head too long"));
        return false;
    }
    QByteArrayList lines = m_buffer.left(end).split('\n');
    m_buffer.remove(0, end + 4);
    for (QByteArray &line : lines)
        line = line.trimmed();
    m_status = statusFrom(lines.takeFirst());
    m_headers = headersFrom(lines);
    // An interim answer (100 Continue and the like) is followed by the real one.
    if (m_status >= 200)
        startBody();
    return true;
}

void HttpResponseParser::startBody() {
    const QByteArray transferCoding = header("Transfer-Encoding").split(',').last().trimmed().toLower();
    if (m_status == 204 || m_status == 304)
        m_stage = Stage::Complete;
    else if (transferCoding == "chunked")
        m_stage = Stage::ChunkSize;
    else if (!header("Transfer-Encoding").isEmpty() || header("Content-Length").isEmpty())
        m_stage = Stage::UntilClose;
    else {
        m_remaining = sizeFrom(header("Content-Length"), 10);
        m_stage = Stage::Body;
    }
}

bool HttpResponseParser::takeCounted(Stage next) {
    const qsizetype taken = qMin<qint64>(m_remaining, m_buffer.size());
    m_body += m_buffer.left(taken);
    m_buffer.remove(0, taken);
    m_remaining -= taken;
    if (m_remaining > 0)
        return false;
    m_stage = next;
    return true;
}

bool HttpResponseParser::takeChunkSize() {
    const std::optional<QByteArray> line = takeLine(maxLineSize);
    if (!line)
        return false;
    // Chunk extensions after ";" carry nothing we use.
    m_remaining = sizeFrom(line->split(';').first(), 16);
    m_stage = m_remaining == 0 ? Stage::Trailers : Stage::ChunkData;
    return true;
}

bool HttpResponseParser::takeChunkEnd() {
    if (m_buffer.size() < 2)
        return false;
    if (!m_buffer.startsWith("\r\n"))
        notHttp(QStringLiteral("chunk longer than its size"));
    m_buffer.remove(0, 2);
    m_stage = Stage::ChunkSize;
    return true;
}

bool HttpResponseParser::takeTrailerLine() {
    const std::optional<QByteArray> line = takeLine(maxLineSize);
    if (!line)
        return false;
    if (line->isEmpty())
        m_stage = Stage::Complete;
    return true;
}

std::optional<QByteArray> HttpResponseParser::takeLine(qsizetype limit) {
    const qsizetype end = m_buffer.indexOf("\r\n");
    if (end < 0 && m_buffer.size() > limit)
        notHttp(QStringLiteral("line too long"));
    if (end < 0)
        return std::nullopt;
    if (end > limit)
        notHttp(QStringLiteral("line too long"));
    QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 2);
    return line;
}

QByteArray HttpResponseParser::header(QByteArrayView name) const {
    return headerValue(m_headers, name);
}
