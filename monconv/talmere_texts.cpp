// Talmere's own texts: written here as UTF-8, encoded to GBK once.
#include "monconv/talmere_texts.h"

#include "common/text/gbk.h"

namespace {

TalmereTexts encodeTexts() {
  TalmereTexts texts;
  texts.monsterFilePattern = gbkText(".\\Envir\\MonUseItems\\*.txt");
  texts.monsterFileDirectory = gbkText(".\\Envir\\MonUseItems\\");
  texts.countBanner = gbkText("您当前人形怪总数为：");
  texts.waitingLines = gbkText("\r\n等待处理...\r\n");
  texts.convertedLine = gbkText(" 转换完成\r\n");
  texts.failedLine = gbkText(" 转换失败\r\n");
  texts.targetFormLine = gbkText(" 已是转换后的格式，未改动\r\n");
  texts.blockedLine = gbkText(" 转换失败，挡住它的文件：");
  texts.changedLine = gbkText(" 在转换期间被修改，未改动\r\n");
  texts.linkLine = gbkText(" 是链接，未改动\r\n");
  return texts;
}

}  // namespace

const TalmereTexts& talmereTexts() {
  static const TalmereTexts texts = encodeTexts();
  return texts;
}
