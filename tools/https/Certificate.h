#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct evp_pkey_st;
struct ssl_ctx_st;
struct x509_st;

namespace ostrel::tools
{

/** A self-signed server certificate and its key, which never leaves memory. Copies share both. */
class Certificate
{
public:
    /** Makes a new key and certificate for `names`, in OpenSSL's notation of alternative names. Throws on failure. */
    explicit Certificate(const std::string& names = "IP:127.0.0.1,DNS:localhost");

    /** The one that servers use unless given another, so that one trusted file serves them all. Made on first use. */
    static const Certificate& forThisProcess();

    /** Writes the certificate as PEM. Throws on failure. */
    void writeTo(const std::filesystem::path& file) const;

    /** Writes it and points SSL_CERT_FILE at it, for this process and its children. Not while a client connects. */
    void trustThrough(const std::filesystem::path& file) const;

    /** An OpenSSL server context that presents this certificate. */
    std::shared_ptr<ssl_ctx_st> makeServerContext() const;

private:
    std::shared_ptr<evp_pkey_st> key;
    std::shared_ptr<x509_st> certificate;
};

} // namespace ostrel::tools
