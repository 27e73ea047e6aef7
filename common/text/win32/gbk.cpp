// GBK <-> Unicode on Windows: code page 936 of MultiByteToWideChar and
// WideCharToMultiByte, asked to fail on invalid bytes and on characters
// without an exact GBK code rather than substitute anything.
#include <windows.h>


#include "common/text/gbk.h"
#include "common/text/gbk_wide.h"

namespace {

constexpr UINT kGbk = 936;

// `bytes` of code page `codePage` as UTF-16; `strict` fails on any byte
// sequence that does not convert instead of showing U+FFFD.
std::optional<std::wstring> toWide(UINT codePage, std::string_view bytes, bool strict) {
  if (bytes.empty()) return std::wstring();
  const DWORD flags = strict ? MB_ERR_INVALID_CHARS : 0;
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(codePage, flags, bytes.data(), size, wide.data(), length) != length) {
    return std::nullopt;
  }
  return wide;
}

std::optional<std::string> toUtf8(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr,
                          nullptr);
  if (length <= 0) return std::nullopt;
  std::string utf8(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), length,
                          nullptr, nullptr) != length) {
    return std::nullopt;
  }
  return utf8;
}

}  // namespace

std::optional<std::wstring> gbkToWide(std::string_view gbk) { return toWide(kGbk, gbk, true); }

std::wstring gbkToWideForDisplay(std::string_view gbk) {
  std::optional<std::wstring> wide = toWide(kGbk, gbk, true);
  if (wide) return *wide;
  // Character by character: a lead byte that begins no character shows as
  // U+FFFD and the byte after it is looked at anew, so the rest still shows.
  std::wstring shown;
  for (std::size_t i = 0; i < gbk.size();) {
    const bool lead = static_cast<unsigned char>(gbk[i]) >= 0x80 && i + 1 < gbk.size();
    const std::size_t width = lead ? 2 : 1;
    const std::optional<std::wstring> one = toWide(kGbk, gbk.substr(i, width), true);
    shown += one ? *one : std::wstring(1, L'\xFFFD');
    i += one ? width : 1;
  }
  return shown;
}

// `wide` in code page 936, or nothing when a character has no exact code
// there (the converter would write a default or best-fit character).
std::optional<Text> wideToGbk(std::wstring_view wide) {
  if (wide.empty()) return Text();
  const int size = static_cast<int>(wide.size());
  BOOL usedDefault = FALSE;
  const int length = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                         0, nullptr, &usedDefault);
  if (length <= 0 || usedDefault) return std::nullopt;
  Text gbk(static_cast<std::size_t>(length), '\0');
  if (WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide.data(), size, gbk.data(), length,
                          nullptr, &usedDefault) != length ||
      usedDefault) {
    return std::nullopt;
  }
  // A character the table maps one way only would come back different.
  const std::optional<std::wstring> back = toWide(kGbk, gbk, true);
  if (!back || *back != wide) return std::nullopt;
  return gbk;
}

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
  const std::optional<std::wstring> wide = gbkToWide(gbk);
  if (!wide) return std::nullopt;
  return toUtf8(*wide);
}

std::string gbkToUtf8ForDisplay(std::string_view gbk) {
  return toUtf8(gbkToWideForDisplay(gbk)).value_or(std::string());
}

std::optional<Text> utf8ToGbk(std::string_view utf8) {
  const std::optional<std::wstring> wide = toWide(CP_UTF8, utf8, true);
  if (!wide) return std::nullopt;
  return wideToGbk(*wide);
}

