// Conversion between the Windows-1252 bytes of the record files and the UTF-8
// text that the program keeps in memory. Text is converted only where a
// record field is read or written.
#pragma once

#include <string>
#include <string_view>

namespace rgm {

// Every byte becomes one character. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters
// U+0081, U+008D, U+008F, U+0090, U+009D, so that all 256 byte values survive
// a round trip through Utf8ToCp1252 unchanged. NUL bytes become U+0000.
std::string Cp1252ToUtf8(std::string_view bytes);

// The same, written into *out (whose earlier content is replaced), so that a
// caller filling the same strings again and again reuses their memory.
void Cp1252ToUtf8(std::string_view bytes, std::string* out);

// Every character becomes one byte. A character that Windows-1252 cannot hold,
// and every byte of a malformed UTF-8 sequence (stray continuation byte,
// truncated or overlong sequence, surrogate, value above U+10FFFF), becomes
// one '?'. The result has exactly one byte per character of the input, so a
// caller that cuts it to a field width cuts on a character boundary.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace rgm
