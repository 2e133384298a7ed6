#pragma once

#include <QColor>
#include <QIcon>

// The program's own line icons, drawn on a 24-unit grid in one stroke style.
enum class Icon {
    Admin,
    ArrowBack,
    Assignment,
    Badge,
    Calendar,
    Cancel,
    CheckCircle,
    ChevronRight,
    City,
    Copy,
    Email,
    Error,
    EventBusy,
    Home,
    Info,
    LocationPin,
    Lock,
    Logout,
    Map,
    Person,
    Phone,
    PhoneCallback,
    PinDrop,
    Refresh,
    Schedule,
    Search,
    Smartphone,
    Supervisor,
    Update,
    Visibility,
    VisibilityOff,
    Walking,
    Wallet,
    Warning,
};

// `which` drawn in `color`. It is rendered from its outline at the exact pixel size
// asked for, so it stays sharp at every size and device pixel ratio; the disabled
// mode draws it faded.
QIcon tintedIcon(Icon which, const QColor &color);

// The program's own icon, the one the package installs for its menu entry, at any size.
QIcon programIcon();
