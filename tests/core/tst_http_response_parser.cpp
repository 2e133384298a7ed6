// Reading an HTTP/1.1 answer from a connection's bytes, however they are split.
#include "services/http_response_parser.h"
#include "util/error.h"

#include <QTest>

namespace {

// "status|content type|body", "incomplete", or "error" for a TransportError.
QString outcomeOf(const QList<QByteArrayView> &pieces, bool connectionEnds) {
    // One parser reads one answer. Only TransportError is turned into "error"; an exception of
    // another type escapes and fails the test.
    HttpResponseParser parser;
    try {
        for (const QByteArrayView piece : pieces)
            parser.feed(piece);
        // Called after the last piece, since it is the end of the connection that decides whether
        // a body without a length is whole or an answer was cut short.
        if (connectionEnds)
            parser.finishAtClose();
    } catch (const TransportError &) {
        return QStringLiteral("error");
    }
    if (!parser.isComplete())
        return QStringLiteral("incomplete");
    const HttpResponse response = parser.response();
    // The last two values go in through a single arg call, so a "%3" inside the content type would
    // not be replaced in turn. A missing content type leaves its field empty, as in "200||x".
    return QStringLiteral("%1|%2|%3")
        .arg(response.status)
        .arg(QString::fromLatin1(response.contentType), QString::fromLatin1(response.body));
}

// The pieces are views into `bytes` and own nothing, so the array must outlive the list.
QList<QByteArrayView> bytesOneByOne(const QByteArray &bytes) {
    QList<QByteArrayView> pieces;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        pieces.append(QByteArrayView(bytes).sliced(i, 1));
    return pieces;
}

} // namespace

class TestHttpResponseParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAnswers_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("connectionEnds");
        QTest::addColumn<QString>("outcome");
        const QByteArray ok = "HTTP/1.1 200 OK\r\n";
        QTest::newRow("content length")
            << ok + "Content-Type: application/json\r\nContent-Length: 2\r\n\r\n{}" << false
            << QStringLiteral("200|application/json|{}");
        // Fed byte by byte, the seven bytes of "garbage" arrive when the answer is already
        // complete, so feed must accept further calls and ignore them.
        QTest::newRow("bytes after the length are not the body")
            << ok + "Content-Length: 2\r\n\r\n{}garbage" << false << QStringLiteral("200||{}");
        QTest::newRow("header names in any case")
            << ok + "content-TYPE: text/plain\r\ncontent-length: 1\r\n\r\nx" << false
            << QStringLiteral("200|text/plain|x");
        QTest::newRow("HTTP/1.0 and an empty reason")
            << QByteArray("HTTP/1.0 404 \r\nContent-Length: 0\r\n\r\n") << false << QStringLiteral("404||");
        // Chunk sizes are hexadecimal: 4 is "Wiki", 5 is "pedia", and A is ten bytes, a space and
        // nine digits. The chunk of size 0 ends the body, and the trailer lines after it are read
        // but not added to it.
        QTest::newRow("chunked with extensions and trailers")
            << ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nWiki\r\n5;ext=1\r\npedia\r\nA\r\n 012345678\r\n"
                    "0\r\nX-Trailer: a\r\n\r\n"
            << false << QStringLiteral("200||Wikipedia 012345678");
        // Only 12 bytes follow the head, so going by the 99 would leave the answer incomplete.
        QTest::newRow("chunked wins over a content length")
            << ok + "Content-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n"
            << false << QStringLiteral("200||{}");
        QTest::newRow("no length: the end of the connection ends the body")
            << ok + "Content-Type: text/html\r\n\r\n<html>" << true << QStringLiteral("200|text/html|<html>");
        QTest::newRow("no length, connection still open")
            << ok + "Content-Type: text/html\r\n\r\n<html>" << false << QStringLiteral("incomplete");
        QTest::newRow("interim answers come first")
            << "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + ok +
                   "Content-Length: 1\r\n\r\nx"
            << false << QStringLiteral("200||x");
        // Complete with the connection still open and no length given, where a 200 in the same
        // state has to wait.
        QTest::newRow("204 has no body")
            << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << QStringLiteral("204||");
        QTest::newRow("complete before the connection ends")
            << ok + "Content-Length: 1\r\n\r\nx" << true << QStringLiteral("200||x");

        // In the rows from here to "head without end" the connection stays open, so the error must
        // come from feed itself, on the bytes alone.
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false
                                  << QStringLiteral("error");
        QTest::newRow("status not a number")
            << QByteArray("HTTP/1.1 2x0 OK\r\n\r\n") << false << QStringLiteral("error");
        QTest::newRow("header line without a colon")
            << ok + "Content-Length 2\r\n\r\n{}" << false << QStringLiteral("error");
        QTest::newRow("negative length") << ok + "Content-Length: -1\r\n\r\n"
                                         << false << QStringLiteral("error");
        QTest::newRow("chunk size not hexadecimal") << ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n"
                                                    << false << QStringLiteral("error");
        // After the one byte "a" a line end is due, and "b" stands in its place.
        QTest::newRow("chunk longer than its size")
            << ok + "Transfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n"
            << false << QStringLiteral("error");
        // 71,680 bytes without a line end: without a limit on the head the parser would go on
        // collecting and the outcome would be "incomplete".
        QTest::newRow("head without end")
            << ok + "X-Filler: " + QByteArray(70 * 1024, 'a') << false << QStringLiteral("error");

        // In the remaining rows the bytes are valid as far as they go; it is finishAtClose that
        // must refuse them.
        QTest::newRow("cut short in the head") << ok + "Content-Le" << true << QStringLiteral("error");
        QTest::newRow("cut short in the body")
            << ok + "Content-Length: 10\r\n\r\n{\"a\"" << true << QStringLiteral("error");
        QTest::newRow("cut short in a chunk")
            << ok + "Transfer-Encoding: chunked\r\n\r\n4\r\nWi" << true << QStringLiteral("error");
        // The data chunk is whole, but without the chunk of size 0 nothing shows that the body
        // ended there.
        QTest::newRow("cut short before the last chunk")
            << ok + "Transfer-Encoding: chunked\r\n\r\n2\r\n{}\r\n"
            << true << QStringLiteral("error");
        // Split into single bytes this gives no pieces at all, so finishAtClose must throw on a
        // parser that was never fed.
        QTest::newRow("nothing at all") << QByteArray() << true << QStringLiteral("error");
    }
    void readsAnswers() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, connectionEnds);
        QFETCH(QString, outcome);
        QCOMPARE(outcomeOf({bytes}, connectionEnds), outcome);
        // Puts a break at every possible place, such as between \r and \n or inside a chunk size,
        // and must give the same outcome as one piece.
        QCOMPARE(outcomeOf(bytesOneByOne(bytes), connectionEnds), outcome);
    }
};

QTEST_GUILESS_MAIN(TestHttpResponseParser)
#include "tst_http_response_parser.moc"
