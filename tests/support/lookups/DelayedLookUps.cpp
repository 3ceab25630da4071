// Stands in for a name server that never answers in time. Preloaded, it makes getaddrinfo for a name under ".invalid"
// sleep for AMBIREX_LOOK_UP_SECONDS (5 when unset) and then fail with EAI_NONAME, as a look-up that timed out does.
// Every other name, and every numeric look-up, goes to the C library unchanged. No query leaves the machine.

#include <dlfcn.h>
#include <netdb.h>

#include <cstdlib>
#include <ctime>
#include <string_view>

namespace
{
using LookUp = int (*)(const char*, const char*, const addrinfo*, addrinfo**);

bool isReserved(std::string_view name)
{
    constexpr std::string_view reserved = ".invalid";

    while (name.ends_with('.'))
        name.remove_suffix(1);

    return name.ends_with(reserved) || name == reserved.substr(1);
}

void sleepForTheLookUp()
{
    const auto* text = std::getenv("AMBIREX_LOOK_UP_SECONDS");
    const double seconds = text != nullptr && *text != '\0' ? std::strtod(text, nullptr) : 5.0;
    const auto whole = static_cast<std::time_t>(seconds);
    timespec left{whole, static_cast<long>((seconds - static_cast<double>(whole)) * 1e9)};

    // A signal cuts the sleep short; what is left is slept again, as a resolver would go on waiting.
    while (nanosleep(&left, &left) != 0)
    {}
}
} // namespace

extern "C" __attribute__((visibility("default"))) int getaddrinfo(const char* node, const char* service,
                                                                  const addrinfo* hints, addrinfo** result)
{
    const bool isNumeric = hints != nullptr && (hints->ai_flags & AI_NUMERICHOST) != 0;

    if (node != nullptr && !isNumeric && isReserved(node))
    {
        sleepForTheLookUp();
        return EAI_NONAME;
    }

    static const auto next = reinterpret_cast<LookUp>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return next(node, service, hints, result);
}
