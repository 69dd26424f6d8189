#pragma once

#include <cstddef>
#include <string>

// Lower-case hex SHA-256 of size bytes.
std::string sha256_hex(const void* data, std::size_t size);
