// An answer's body decoded by the charset its content type names. Whatever
// the charset, a body that decodes must come out whole: its text encodes back
// to the same bytes in one of the three charsets read (a UTF-8 byte-order
// mark at the start excepted, which decoding skips).
#include "answer_input.h"
#include "finding.h"
#include "services/http_message.h"

namespace {

bool holdsExactly(const QString &text, const QByteArray &body) {
    const QByteArray utf8 = text.toUtf8();
    return text.toLatin1() == body || utf8 == body || "\xEF\xBB\xBF" + utf8 == body;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const HttpResponse answer = answerFromInput(data, size);
    if (const auto text = readUnlessRefused([&] { return answer.text(); }))
        require(holdsExactly(*text, answer.body), "a decoded body holds exactly the body's characters");
    return 0;
}
