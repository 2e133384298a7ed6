#include "services/call_owner.h"

#include <utility>

namespace {
thread_local const QObject *currentOwner = nullptr;
} // namespace

CallOwnerScope::CallOwnerScope(const QObject *owner) : m_outer(std::exchange(currentOwner, owner)) {}

CallOwnerScope::~CallOwnerScope() {
    currentOwner = m_outer;
}

const QObject *CallOwnerScope::current() {
    return currentOwner;
}
