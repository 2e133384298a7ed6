// A lead list read straight from the answer's bytes: for answers of every
// shape it gives what the strict reader gives, the same leads or the same
// refusal in the same words; it declines exactly where the two parsers read
// otherwise; and the leads of one answer share the texts they have in common.
#include "models/lead_model.h"
#include "services/backend_responses.h"
#include "services/http_message.h"
#include "services/lead_service.h"
#include "support/error_class.h"
#include "util/json_bytes_reader.h"
#include "util/shared_texts.h"

#include <QTest>

#include <functional>

namespace {

// Every key of a lead but "id", in the order the backend writes them.
const QByteArray leadKeys =
    R"("firstName":"Ravi","lastName":"Kumar","email":null,"mobile":"9845000001","secondaryMobile":null,)"
    R"("address":"12 MG Road","city":"Pune","state":"Maharashtra","pincode":"411001","sourceId":"S1",)"
    R"("sourceName":"Web form","sourceType":"ONLINE","currentOwnerId":"U1","currentOwnerName":"Asha Rao",)"
    R"("currentOwnerRole":"TELECALLER","isReassigned":false,"reassignedTo":null,"reassignedToName":null,)"
    R"("reassignedToRole":null,"reassignedAt":null,"status":"NEW","createdAt":"2025-03-05T14:30:00.000Z",)"
    R"("updatedAt":"2025-03-06T09:00:00+05:30")";

// A lead with every key, then `more` keys (a key given again replaces the first).
QByteArray lead(const QByteArray &id, const QByteArray &more = {}) {
    // The id and the extra keys go in as raw JSON, so a caller writes any escapes itself, which
    // lets rows below place broken or odd bytes exactly. lead("L-1", R"("x":0.0)") ends in
    // ...+05:30","x":0.0}.
    return R"({"id":")" + id + R"(",)" + leadKeys + (more.isEmpty() ? QByteArray() : ',' + more) + '}';
}

// Elements are joined as they come, so one need not be an object, and an empty list gives
// {"leads":[]}. A trailing comma in moreKeys stays in the answer.
QByteArray answer(const QByteArrayList &leads, const QByteArray &moreKeys = {}) {
    return R"({"leads":[)" + leads.join(',') + ']' + (moreKeys.isEmpty() ? QByteArray() : ',' + moreKeys) +
           '}';
}

// nested(3) gives [[[]]], arrays within arrays and nothing else.
QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

// Statuses repeat every five leads and cities every seven, so a pairing returns after 35 leads
// while the ids stay distinct. Both keys are already in leadKeys, so each lead here also gives two
// keys twice.
QByteArray manyLeads(int count) {
    const QByteArrayList statuses{"NEW", "CONTACTED", "FOLLOW_UP", "CONVERTED", "LOST"};
    QByteArrayList leads;
    for (int i = 0; i < count; ++i) {
        const QByteArray status = statuses.at(i % statuses.size());
        const QByteArray city = "City " + QByteArray::number(i % 7);
        leads.append(
            lead("L-" + QByteArray::number(i), R"("status":")" + status + R"(","city":")" + city + R"(")"));
    }
    return answer(leads);
}

// What a reading gave: the leads, or the refusal.
struct Outcome {
    // Stays empty when the read throws, because the assignment in outcomeOf is then never reached.
    // Two refusals therefore compare equal in their leads.
    QList<Lead> leads;
    std::optional<Failure> refusal;
};

Outcome outcomeOf(const std::function<QList<Lead>()> &read) {
    Outcome outcome;
    outcome.refusal = failureOf([&] { outcome.leads = read(); });
    return outcome;
}

// The strict reader alone, as every answer was read before.
Outcome strictly(const HttpResponse &response) {
    return outcomeOf([&] { return answerReader(response).requiredRecords(u"leads", &Lead::fromJson); });
}

// True only if the byte reader itself delivers the leads. Declining, which gives no value, and
// throwing an Error both count as false, so the refusal's own words have to be compared elsewhere.
bool readFromItsBytes(const HttpResponse &response) {
    SharedTexts shared;
    try {
        return recordsFromJsonBytes(
                   response.utf8(), u"leads",
                   [&shared](const JsonBytesRecord &record) { return Lead::fromJsonSharing(record, shared); })
            .has_value();
    } catch (const Error &) {
        return false;
    }
}

} // namespace

class TestLeadListReading : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row with reads true and fromBytes false is one where the byte reader must step back and
    // the strict reader still delivers. No row has reads false and fromBytes true: that would mean
    // the bytes gave leads the strict reader refuses.
    void readsWhatTheStrictReaderReads_data() {
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // Whether the strict reader takes it, and whether the bytes are read without it.
        QTest::addColumn<bool>("reads");
        QTest::addColumn<bool>("fromBytes");
        const QByteArray json = "application/json";
        // Fixes the content type to JSON without a charset. The rows that need a charset are added
        // by hand at the end, with the values in the order of the columns.
        const auto row = [&](const char *name, const QByteArray &body, bool reads, bool fromBytes) {
            QTest::newRow(name) << json << body << reads << fromBytes;
        };
        row("leads in the backend's shape", answer({lead("L-1"), lead("L-2")}), true, true);
        row("many leads", manyLeads(500), true, true);
        row("no lead", answer({}), true, true);
        // The keys also come in another order than the backend's, and an empty last name is enough
        // for a required key.
        row("only the keys a lead needs",
            answer({R"({"status":"NEW","updatedAt":"2025-03-05","createdAt":"2025-03-05","mobile":"1",)"
                    R"("lastName":"","firstName":"Sita","id":"L-2"})"}),
            true, true);
        row("unknown keys of every kind",
            answer({lead("L-1", R"("priority":3,"tags":["a",{"b":[1.5,true,null,-2e3]}],"note":{})")},
                   R"("total":1,"page":{"size":50})"),
            true, true);
        row("a key given twice: the last counts", answer({lead("L-1", R"("status":"LOST","id":"L-9")")}),
            true, true);
        // Email comes three times here: null from leadKeys, then a text, then null. The closing
        // null has to clear the text read before it.
        row("a key given twice, the last null", answer({lead("L-1", R"("email":"a@b.in","email":null)")}),
            true, true);
        row("a key given twice, the last of the wrong type", answer({lead("L-1", R"("id":5)")}), false,
            false);
        // The first "leads" would be refused if it stood alone, so a reader must not judge it
        // before it has seen the last one.
        row("leads given twice", R"({"leads":{},"leads":[)" + lead("L-1") + "]}", true, true);
        row("leads given twice, the last null", R"({"leads":[)" + lead("L-1") + R"(],"leads":null})", false,
            false);
        row("mobile null, phone given", answer({lead("L-1", R"("mobile":null,"phone":"9845000999")")}), true,
            true);
        row("escapes and letters of other scripts",
            answer({lead("L-\\u00e9\\ud83d\\ude00",
                         "\"firstName\":\"Zo\\u00eb \\\"Z\\\" \\/ \\\\\",\"lastName\":\"Жанна\"")}),
            true, true);
        // In JSON the last name is "a\\", one escaped backslash, and the quote after it does end
        // the text. In the first name an odd run of three backslashes stands before a quote, so
        // that quote does not. Looking only at the character before a quote would get one of them
        // wrong.
        row("texts holding braces, brackets, quotes and backslashes",
            answer(
                {lead("L-1", "\"firstName\":\"{[\\\"]}, \\\\\\\"x\",\"lastName\":\"a\\\\\""), lead("L-2")}),
            true, true);
        row("white space around everything",
            " \n{ \"leads\" :\t[ " + lead("L-1") + " ,\r\n" + lead("L-2") + " ] } \n", true, true);
        row("leads without a comma between", R"({"leads":[)" + lead("L-1") + lead("L-2") + "]}", false,
            false);
        row("a comma after the last lead", R"({"leads":[)" + lead("L-1") + ",]}", false, false);
        row("a comma after the last key", answer({lead("L-1")}, R"("total":1,)"), false, false);
        // The last 20 bytes are }]} and a quote and 16 characters of updatedAt, so the answer
        // stops after "2025-03-0".
        row("an answer cut off inside a text", answer({lead("L-1")}).chopped(20), false, false);
        row("a key written with escapes", answer({"{\"\\u0069d\":\"L-1\"," + leadKeys + '}'}), true, true);
        // The bytes EF BB BF are the mark in UTF-8. A C++ hex escape takes in every hex digit that
        // follows, so the next letter must not be a digit or a to f, or the literal has to be
        // split there.
        row("a byte-order mark inside a text", answer({lead("L-1", "\"firstName\":\"Ra\xEF\xBB\xBFvi\"")}),
            true, true);
        row("a text that starts with a byte-order mark",
            answer({lead("L-1", "\"firstName\":\"\xEF\xBB\xBFRavi\"")}), true, false);
        row("a text that starts with an escaped byte-order mark",
            answer({lead("L-1", "\"firstName\":\"\\ufeffRavi\"")}), true, false);
        row("a key that starts with a byte-order mark",
            answer({lead("L-1", "\"\xEF\xBB\xBFstatus\":\"LOST\"")}), true, false);
        row("a number that underflows to zero", answer({lead("L-1")}, R"("x":1e-400)"), false, false);
        // Declined from the bytes but read by the strict reader. The test of shared texts below
        // relies on this to reach the strict path.
        row("a zero with a fraction", answer({lead("L-1", R"("x":0.0)")}), true, false);
        row("a whole number beyond 64 bits", answer({lead("L-1")}, R"("x":123456789012345678901234567890)"),
            true, false);
        row("a control character in a text", answer({lead("L-1", "\"firstName\":\"Ra\x01vi\"")}), true,
            false);
        row("a lone surrogate escape", answer({lead("L-1", "\"firstName\":\"Ra\\udc00vi\"")}), true, false);
        row("an unknown escape", answer({lead("L-1", "\"firstName\":\"R\\avi\"")}), true, false);
        // The arrays sit inside a lead, its list and the answer, so 300 of them make 303 levels:
        // too deep for the byte reader, but not for the strict one.
        row("nested deeper than the bytes are read", answer({lead("L-1", "\"x\":" + nested(300))}), true,
            false);
        row("nested deeper than Qt reads", answer({lead("L-1", "\"x\":" + nested(1100))}), false, false);
        row("a byte-order mark before the answer", "\xEF\xBB\xBF" + answer({lead("L-1")}), true, true);
        row("two byte-order marks before the answer", "\xEF\xBB\xBF\xEF\xBB\xBF" + answer({lead("L-1")}),
            false, false);
        row("bytes that are not UTF-8", answer({lead("L-1", "\"firstName\":\"Zo\xEB\"")}), false, false);
        // One bad element refuses the whole answer; the good lead before it is not handed out
        // alone.
        row("an element that is not an object", answer({lead("L-1"), R"("L-2")"}), false, false);
        row("leads an object", R"({"leads":{"0":)" + lead("L-1") + "}}", false, false);
        row("without leads", R"({"lead":)" + lead("L-1") + '}', false, false);
        row("a JSON array", '[' + lead("L-1") + ']', false, false);
        row("empty", "", false, false);
        row("text after the answer", answer({lead("L-1")}) + "x", false, false);
        row("a timestamp without zone", answer({lead("L-1", R"("updatedAt":"2025-03-06T09:00:00")")}), true,
            true);
        row("a fraction of a second longer than any timestamp",
            answer({lead("L-1", R"("createdAt":"2025-03-05T14:30:00.)" + QByteArray(80, '7') + R"(Z")")}),
            true, true);
        // These bytes are the Arabic-Indic digits for 2025, which count as digits in Unicode but
        // not in a timestamp.
        row("a timestamp in other digits",
            answer({lead("L-1", "\"updatedAt\":\"\xD9\xA2\xD9\xA0\xD9\xA2\xD9\xA5-03-06\"")}), false, false);
        row("an unreadable timestamp", answer({lead("L-1", R"("updatedAt":"yesterday")")}), false, false);
        row("isReassigned a text", answer({lead("L-1", R"("isReassigned":"true")")}), false, false);
        row("a required key missing", answer({lead("L-1"), R"({"id":"L-2"})"}), false, false);
        // The byte EB is a whole letter in this charset, while the same body is refused as UTF-8
        // above. The byte reader is given response.utf8(), so it can read this answer too.
        QTest::newRow("ISO-8859-1") << QByteArray("application/json; charset=iso-8859-1")
                                    << answer({lead("L-1", "\"firstName\":\"Zo\xEB\"")}) << true << true;
        QTest::newRow("US-ASCII with a byte above 0x7F")
            << QByteArray("application/json; charset=us-ascii")
            << answer({lead("L-1", "\"firstName\":\"Zo\xEB\"")}) << false << false;
    }
    void readsWhatTheStrictReaderReads() {
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, reads);
        QFETCH(bool, fromBytes);
        const HttpResponse response{200, contentType, body};
        const Outcome expected = strictly(response);
        // Pins the strict reader to the row first. Without this, two readers that are wrong in the
        // same way would still agree and pass.
        QCOMPARE(!expected.refusal, reads);
        const Outcome read = outcomeOf([&] { return LeadService::leadsFromAnswer(response); });
        QCOMPARE(read.leads, expected.leads);
        // QCOMPARE leaves the slot on a mismatch, so below both refusals are known to be there
        // before they are dereferenced.
        QCOMPARE(bool(read.refusal), bool(expected.refusal));
        if (expected.refusal) {
            QCOMPARE(read.refusal->errorClass, expected.refusal->errorClass);
            QCOMPARE(read.refusal->text, expected.refusal->text);
        }
        QCOMPARE(readFromItsBytes(response), fromBytes);
    }

    // Read from its bytes, and read by the strict reader where that is declined.
    void sharesTheTextsLeadsHaveInCommon_data() {
        QTest::addColumn<QByteArray>("body");
        // The emails are equal on purpose: only equal texts can show whether a buffer is shared or
        // separate.
        const QByteArrayList leads{lead("L-1", R"("email":"ravi@example.in")"),
                                   lead("L-2", R"("email":"ravi@example.in")")};
        QTest::newRow("from its bytes") << answer(leads);
        QTest::newRow("by the strict reader") << answer(leads, R"("x":0.0)");
    }
    void sharesTheTextsLeadsHaveInCommon() {
        QFETCH(QByteArray, body);
        const QList<Lead> leads = LeadService::leadsFromAnswer({200, "application/json", body});
        QCOMPARE(leads.size(), 2);
        const Lead &first = leads.at(0);
        const Lead &second = leads.at(1);
        // The tuples hold copies, but copying a QString keeps its buffer and constData() does not
        // detach it, so the pointers still tell whether the two leads share.
        for (const auto &[name, one, other] :
             {std::tuple{"firstName", first.firstName, second.firstName},
              std::tuple{"lastName", first.lastName, second.lastName},
              std::tuple{"city", first.city, second.city}, std::tuple{"state", first.state, second.state},
              std::tuple{"pincode", first.pincode, second.pincode},
              std::tuple{"status", first.status, second.status},
              std::tuple{"sourceName", *first.sourceName, *second.sourceName},
              std::tuple{"currentOwnerName", *first.currentOwnerName, *second.currentOwnerName},
              std::tuple{"currentOwnerRole", *first.currentOwnerRole, *second.currentOwnerRole}}) {
            QCOMPARE(one, other);
            QVERIFY2(one.constData() == other.constData(), name);
        }
        // A lead's own texts stay its own.
        QCOMPARE(*first.email, *second.email);
        QVERIFY(first.email->constData() != second.email->constData());
    }
};

QTEST_GUILESS_MAIN(TestLeadListReading)
#include "tst_lead_list_reading.moc"
