#pragma once

#include <curl/curl.h>

// Starts libcurl with memory functions that overwrite every block before it goes
// back to the allocator. Requests carry the access token, and libcurl's buffers
// would otherwise leave copies of it in freed memory for as long as nothing
// reuses them. Counted like curl_global_init: pair each call with
// curl_global_cleanup. Only the first start in the process sets the functions.
CURLcode startLibcurlWipingMemory();
