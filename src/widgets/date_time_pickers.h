#pragma once

#include <QCoroTask>
#include <QDate>
#include <QTime>

#include <optional>

class QWidget;

// Opens a small modal date picker over `parent` that offers only the days from `first` to `last`
// and starts on `initial` (clamped into that range). Yields the accepted day, or nothing when the
// picker was dismissed or its parent went away meanwhile.
QCoro::Task<std::optional<QDate>> pickDate(QWidget *parent, QDate initial, QDate first, QDate last);

// Opens a small modal time-of-day picker over `parent` at `initial`. Yields the accepted hour and
// minute (seconds zero), or nothing when dismissed or its parent went away.
QCoro::Task<std::optional<QTime>> pickTime(QWidget *parent, QTime initial);
