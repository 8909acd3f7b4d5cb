#pragma once
// The error an OLE operation raises, with its status code, as callers of the OLE data forms
// catch it (by reference).
#include <cstdint>
#include <exception>

using SCODE = std::int32_t;

// One or more arguments are not valid.
inline constexpr SCODE E_INVALIDARG = static_cast<SCODE>(0x80070057u);

class COleException : public std::exception {
public:
    explicit COleException(SCODE sc) : m_sc(sc) {}
    const char* what() const noexcept override { return "OLE error"; }
    SCODE m_sc;
};
