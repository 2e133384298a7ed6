#pragma once

#include <QByteArray>
#include <QString>

// The body of an answer to the lead list query holding `count` leads the way
// the sandbox backend writes them: every key of a lead in its order, null
// where the lead has no value. Names, streets and places come from lists of
// short and long, plain and accented texts; an e-mail, a second mobile number,
// a source and a reassignment only some leads have. Leads take their status
// in turn from the five the program knows, or all `status` when it is given.
// The same arguments give the same bytes.
QByteArray generatedLeadsAnswer(int count, const QString &status = {});
