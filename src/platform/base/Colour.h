#pragma once

#include <QtGlobal>

/// Stored colours have red in the low byte (0x00BBGGRR). This turns one into 0xRRGGBB, and back.
constexpr quint32 swapRedAndBlue(quint32 colour)
{
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}
