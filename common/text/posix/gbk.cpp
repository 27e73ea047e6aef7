// GBK <-> Unicode through Qt Core's ICU converters, stateless, every
// conversion checked for errors.
#include "common/text/gbk.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>


namespace {

constexpr auto kFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QByteArrayView bytesOf(std::string_view text) {
  return QByteArrayView(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toStd(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// `gbk` decoded, with `ok` telling whether every sequence converted.
QString decodeGbk(std::string_view gbk, bool* ok) {
  QStringDecoder decoder("GBK", kFlags);
  QString unicode = decoder.decode(bytesOf(gbk));
  *ok = decoder.isValid() && !decoder.hasError();
  return unicode;
}

}  // namespace

std::optional<std::string> gbkToUtf8(std::string_view gbk) {
  bool ok = false;
  const QString unicode = decodeGbk(gbk, &ok);
  if (!ok) return std::nullopt;
  return toStd(unicode.toUtf8());
}

std::string gbkToUtf8ForDisplay(std::string_view gbk) {
  bool ok = false;
  return toStd(decodeGbk(gbk, &ok).toUtf8());
}

// The encoder's error flag is backed by a check that the GBK bytes decode
// to the same characters again, so a character written as a substitute
// byte is caught whatever the converter does with it.
std::optional<Text> utf8ToGbk(std::string_view utf8) {
  QStringDecoder fromUtf8(QStringConverter::Utf8, kFlags);
  const QString unicode = fromUtf8.decode(bytesOf(utf8));
  if (fromUtf8.hasError()) return std::nullopt;
  QStringEncoder encoder("GBK", kFlags);
  if (!encoder.isValid()) return std::nullopt;
  const QByteArray gbk = encoder.encode(unicode);
  if (encoder.hasError()) return std::nullopt;
  bool ok = false;
  if (decodeGbk(toStd(gbk), &ok) != unicode || !ok) return std::nullopt;
  return toStd(gbk);
}

