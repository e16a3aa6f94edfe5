#pragma once

#include <exception>
#include <string>

namespace quarno {

// Why a scan could not start; only the checks on the root raise it.
class StorageScanError : public std::exception {
public:
    enum class Kind { unavailable, notDirectory, remoteVolume, cloudPolicyUnavailable };

    static StorageScanError unavailable(int errnoValue) { return {Kind::unavailable, errnoValue}; }
    static StorageScanError notDirectory() { return {Kind::notDirectory, 0}; }
    static StorageScanError remoteVolume() { return {Kind::remoteVolume, 0}; }
    static StorageScanError cloudPolicyUnavailable() { return {Kind::cloudPolicyUnavailable, 0}; }

    Kind kind() const { return kind_; }
    // The errno of `unavailable`, 0 otherwise.
    int errnoValue() const { return errno_; }
    // The sentence shown to the user, in English; the UI looks it up under the context
    // "StorageScanError".
    std::string errorDescription() const;
    const char* what() const noexcept override;

private:
    StorageScanError(Kind kind, int errnoValue) : kind_(kind), errno_(errnoValue) {}

    Kind kind_;
    int errno_;
};

} // namespace quarno
