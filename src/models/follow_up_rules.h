#pragma once

#include "models/lead_model.h"

#include <QDate>
#include <QDateTime>

// When a follow-up is due, and when it is overdue: the follow-up list's own rules,
// which its count on the home screen and the reminders follow too.

// A lead of status "FOLLOW_UP" (any case) whose updatedAt, by its own calendar
// day (UTC fields for a UTC timestamp), falls on `today` or earlier. Local
// midnights keep the order of their dates, also where the clock skips or repeats
// midnight, so comparing the dates compares those midnights without forming one
// that may not exist.
bool isDueFollowUp(const Lead &lead, QDate today);

// Last updated more than 24 hours before `now`: two instants, not two days.
bool isOverdue(const Lead &lead, const QDateTime &now);
