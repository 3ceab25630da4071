#include "content/download/CurlRequest.h"

#include "platform/ModulePin.h"

#include <cstdlib>
#include <memory>

namespace ostrel
{
namespace
{
/** Our share of libcurl's global state, from the first request until the process ends. */
struct CurlLibrary
{
    CurlLibrary()
    {
        // A request that ends during a name look-up leaves libcurl's thread for it behind, in libcurl's code.
        platform::pinThisModule();
        curl_global_init(CURL_GLOBAL_ALL);
    }

    ~CurlLibrary() { curl_global_cleanup(); }
};

std::size_t passToSink(char* data, std::size_t size, std::size_t count, void* sink)
{
    return (*static_cast<CurlRequest::Sink*>(sink))({data, size * count}) ? size * count : 0;
}

/** The multi interface, because a plain transfer asks whether to stop only once a second. */
CURLcode runToEnd(CURLM* transfers, const std::function<bool()>& shouldStop)
{
    constexpr int pollIntervalInMs = 20;

    while (!shouldStop())
    {
        int count = 0;
        if (curl_multi_perform(transfers, &count) != CURLM_OK)
            return CURLE_FAILED_INIT;
        if (const auto* outcome = curl_multi_info_read(transfers, &count))
            return outcome->data.result;

        curl_multi_poll(transfers, nullptr, 0, pollIntervalInMs, nullptr);
    }
    return CURLE_ABORTED_BY_CALLBACK;
}
} // namespace

CurlRequest::CurlRequest()
{
    static const CurlLibrary library;

    handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);

    // Otherwise libcurl waits for the end of a name look-up that it no longer needs, however long that takes.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));

    if (const auto* certificates = std::getenv("SSL_CERT_FILE"); certificates != nullptr && *certificates != '\0')
        curl_easy_setopt(handle, CURLOPT_CAINFO, certificates);
}

CurlRequest::~CurlRequest()
{
    curl_easy_cleanup(handle);
}

CURLcode CurlRequest::perform(const std::string& url, Sink sink, const std::function<bool()>& shouldStop)
{
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, passToSink);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);

    const std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> transfers(curl_multi_init(), curl_multi_cleanup);
    if (curl_multi_add_handle(transfers.get(), handle) != CURLM_OK)
        return CURLE_FAILED_INIT;

    const auto result = runToEnd(transfers.get(), shouldStop);
    curl_multi_remove_handle(transfers.get(), handle);
    return result;
}

int CurlRequest::getStatus() const
{
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
}
} // namespace ostrel
