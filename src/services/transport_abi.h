/* What passes between the program and its transport module (see
 * transport_module.h). Plain C: the module may come from another compiler,
 * another release or another C++ library than the program, so nothing but
 * integers, bytes, plain structs and function pointers crosses, and no
 * exception. A module that does not fit this is refused when it is loaded,
 * before any call relies on it. */
#ifndef TOLVANE_TRANSPORT_ABI_H
#define TOLVANE_TRANSPORT_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Changes with anything below that either side relies on. */
#define TOLVANE_TRANSPORT_ABI_VERSION 1u

/* The one symbol the module exports, of type TolvaneTransportEntry. */
#define TOLVANE_TRANSPORT_ENTRY_NAME "tolvaneTransportEntry"

/* Bytes borrowed for the length of one call: never owned, never NUL-terminated. */
typedef struct TolvaneBytes {
    const char *data;
    uint64_t size;
} TolvaneBytes;

typedef struct TolvaneHeader {
    TolvaneBytes name;
    TolvaneBytes value;
} TolvaneHeader;

/* What every transfer is held to; the fields of TransferPolicy. */
typedef struct TolvaneTransferPolicy {
    /* A PEM file of CA certificates trusted besides the system's; empty for none. */
    TolvaneBytes extraCaCertificatesFile;
    int64_t inactivityLimitMilliseconds;
    int64_t deadlineMilliseconds;
    int64_t answerSizeLimit;
} TolvaneTransferPolicy;

/* One request, copied by the module before startRequest returns. */
typedef struct TolvaneRequest {
    /* Scheme, host, path and query. */
    TolvaneBytes url;
    TolvaneBytes method;
    const TolvaneHeader *headers;
    uint64_t headerCount;
    /* Zero: the request has no body at all, not even an empty one. */
    uint32_t hasBody;
    TolvaneBytes body;
} TolvaneRequest;

/* How a request ended. */
enum {
    /* An answer came, whatever its status. */
    TOLVANE_OUTCOME_ANSWER = 0,
    /* No complete answer, and the backend cannot hold the request: no whole request left. */
    TOLVANE_OUTCOME_NOT_SENT = 1,
    /* No complete answer, and the backend may have acted on the request. */
    TOLVANE_OUTCOME_MAYBE_RECEIVED = 2
};

/* Every span is valid only while the completion callback runs. */
typedef struct TolvaneOutcome {
    uint32_t kind;
    /* For an answer: its status, the fields of its head the module reads
       (Content-Type), and its body after gzip or deflate decoding. */
    int32_t status;
    const TolvaneHeader *headers;
    uint64_t headerCount;
    TolvaneBytes body;
    /* For a failure: why, in UTF-8, in the user's language. */
    TolvaneBytes message;
} TolvaneOutcome;

/* Called once for each started request, from the event loop; or, for a request
   that could not start, before startRequest returns (which then returns null). */
typedef void (*TolvaneCompletion)(void *context, const TolvaneOutcome *outcome);

typedef struct TolvaneTransport TolvaneTransport;
/* A request in flight: valid until its completion callback is called. */
typedef struct TolvaneCall TolvaneCall;

/* None of these throws: a failure comes back as a value. */
typedef struct TolvaneTransportTable {
    /* The version this table serves, and sizeof(TolvaneTransportTable) of that version. */
    uint32_t version;
    uint32_t size;
    /* Null when memory ran out. The policy is copied. */
    TolvaneTransport *(*createTransport)(const TolvaneTransferPolicy *policy);
    /* Calls in flight go on to their end. */
    void (*destroyTransport)(TolvaneTransport *transport);
    TolvaneCall *(*startRequest)(TolvaneTransport *transport, const TolvaneRequest *request,
                                 TolvaneCompletion completion, void *context);
    /* Nobody waits for the call's answer any more: a GET is then given up once
       its answer is known to be data (status 200); a refusal is read to its end,
       and any other method runs to its end. */
    void (*ownerGone)(TolvaneCall *call);
    /* Closes the connections kept for later calls, each once the calls on it have ended. */
    void (*closeKeptConnections)(TolvaneTransport *transport);
    /* How many requests of all transports have not ended yet. */
    uint64_t (*callsInFlight)(void);
} TolvaneTransportTable;

/* The table of the requested version, or null when the module does not serve it. */
typedef const TolvaneTransportTable *(*TolvaneTransportEntry)(uint32_t requestedVersion);

#ifdef __cplusplus
}
#endif

#endif
