/*
 * The constructor does all the work: it makes the key, fills in and signs the certificate, then
 * writes both files, whose paths the accessors hand to a TLS server. Failing to make the key, an
 * extension, the signature or a file ends construction with std::runtime_error.
 */
#pragma once
// A self-signed certificate for 127.0.0.1, made with OpenSSL when the test
// runs (nothing secret is kept in the tree): an EC P-256 key and a one-day
// certificate whose subject alternative name is IP:127.0.0.1, written as PEM
// files into a temporary folder.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "tests/support/temp_dir.h"

namespace ServersTest {

class TestCertificate {
public:
    TestCertificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (!key || !cert) throw std::runtime_error("OpenSSL could not make a key");
        // The field counts from zero, so 2 means X.509 version 3, which extensions need.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Starting a minute in the past keeps the certificate valid at once despite small clock
        // differences.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 60 * 60);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject is what makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
            const std::string text = ext;
            const auto eq = text.find('=');
            X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
            if (!e) throw std::runtime_error("OpenSSL could not make an extension");
            // The certificate takes a copy, so the extension is still freed here.
            X509_add_ext(cert, e, -1);
            X509_EXTENSION_free(e);
        }
        // Signing comes last because the signature covers all the fields set above.
        if (X509_sign(cert, key, EVP_sha256()) == 0) throw std::runtime_error("OpenSSL could not sign");
        certFile_ = (dir_ / "cert.pem").string();
        keyFile_ = (dir_ / "key.pem").string();
        Write(certFile_, [&](FILE* f) { return PEM_write_X509(f, cert); });
        // No cipher is given, so the key is written unencrypted and loads without a password.
        Write(keyFile_, [&](FILE* f) { return PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr); });
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    const std::string& CertFile() const { return certFile_; }
    const std::string& KeyFile() const { return keyFile_; }

private:
    template <class Writer>
    static void Write(const std::string& file, Writer writer) {
        FILE* f = std::fopen(file.c_str(), "w");
        if (!f || writer(f) != 1) throw std::runtime_error("can't write " + file);
        std::fclose(f);
    }

    Testing::TempDir dir_;
    std::string certFile_;
    std::string keyFile_;
};

}  // namespace ServersTest
