/*
 * Builds a fresh key and a self-signed certificate with OpenSSL, then hands them on in two forms:
 * a PEM file for clients to trust and a TLS context for servers. The constructor does all the
 * building and ends by signing. The other methods only read the two shared handles.
 */
#include "tools/https/Certificate.h"

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

namespace ostrel::tools
{
namespace
{

constexpr long secondsPerDay = 24L * 60 * 60;
// Counted from now, while the start lies one day back, so the whole span is 31 days.
constexpr long validDays = 30;

void require(bool succeeded, const std::string& step)
{
    if (!succeeded)
        throw std::runtime_error("Could not " + step);
}

/** Verifiers look certificates up by subject, so each gets one of its own. */
void setUniqueName(X509& certificate)
{
    const auto serial = std::random_device{}();
    const auto commonName = "Ambirex loopback " + std::to_string(serial);
    // Points into the certificate, which keeps ownership, so the entry added below changes the
    // subject in place.
    auto* name = X509_get_subject_name(&certificate);

    ASN1_INTEGER_set_uint64(X509_get_serialNumber(&certificate), serial);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    // An issuer equal to the subject is what makes it self-issued.
    X509_set_issuer_name(&certificate, name);
}

void addAlternativeNames(X509& certificate, const std::string& names)
{
    // X509_add_ext stores a copy, so this one must still be freed here.
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, names.c_str()), X509_EXTENSION_free);
    require(extension != nullptr && X509_add_ext(&certificate, extension.get(), -1) == 1, "certify " + names);
}

} // namespace

Certificate::Certificate(const std::string& names)
    : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free), certificate(X509_new(), X509_free)
{
    require(key != nullptr && certificate != nullptr, "make a key");

    X509_set_version(certificate.get(), X509_VERSION_3);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -secondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), validDays * secondsPerDay);
    X509_set_pubkey(certificate.get(), key.get());
    setUniqueName(*certificate);
    addAlternativeNames(*certificate, names);
    // Comes last because the signature covers the fields set above. Success gives the signature's
    // size, hence > 0 and not == 1.
    require(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "sign the certificate");
}

const Certificate& Certificate::forThisProcess()
{
    static const Certificate instance;
    return instance;
}

void Certificate::writeTo(const std::filesystem::path& file) const
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> output(BIO_new_file(file.c_str(), "w"), BIO_free);
    require(output != nullptr && PEM_write_bio_X509(output.get(), certificate.get()) == 1, "write " + file.string());
}

void Certificate::trustThrough(const std::filesystem::path& file) const
{
    writeTo(file);
    // Reached only when the write succeeded, so a failure leaves the environment as it was.
    setenv("SSL_CERT_FILE", file.c_str(), 1);
}

std::shared_ptr<SSL_CTX> Certificate::makeServerContext() const
{
    // The context takes its own references and may outlive this object. With the certificate set
    // first, OpenSSL checks the key against it.
    std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    require(context != nullptr && SSL_CTX_use_certificate(context.get(), certificate.get()) == 1
                && SSL_CTX_use_PrivateKey(context.get(), key.get()) == 1,
            "set up TLS");
    return context;
}

} // namespace ostrel::tools
