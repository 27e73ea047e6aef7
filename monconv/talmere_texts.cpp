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
  texts.targetFormLine = gbkText(" 已是转换后的格式，未改动\r\n");
  texts.unchangedLine = gbkText(" 无需改动\r\n");
  texts.blockedLine = gbkText(" 转换失败，挡住它的文件：");
  texts.changedLine = gbkText(" 在转换期间被修改，未改动\r\n");
  texts.notReadableLine = gbkText(" 转换失败，无法读取\r\n");
  texts.tooLargeLine = gbkText(" 转换失败，文件过大（超过256MB）\r\n");
  texts.zeroByteLine = gbkText(" 转换失败，含有空字符\r\n");
  texts.readOnlyLine = gbkText(" 转换失败，文件或所在目录只读\r\n");
  texts.heldLine = gbkText(" 转换失败，被其他程序占用\r\n");
  texts.notRegularLine = gbkText(" 转换失败，不是普通文件\r\n");
  texts.writeFailedLine = gbkText(" 转换失败，无法写入\r\n");
  texts.backupFailedLine = gbkText(" 转换失败，无法备份到 ");
  texts.unchangedPart = gbkText("，无需改动 %s 个");
  texts.linksPart = gbkText("，链接未改动 %s 个");
  texts.stoppedPart = gbkText("，运行已中止，其余 %s 个文件未处理");
  texts.linkLine = gbkText(" 是链接，未改动\r\n");
  texts.byteOrderMarkLine = gbkText(" 不是GBK编码（带字节顺序标记），未改动\r\n");
  texts.wouldConvertLine = gbkText(" 将转换\r\n");
  texts.reportLine = gbkText("共 %s 个文件：转换 %s 个，已是转换后的格式 %s 个，转换期间被修改 %s 个，失败 %s 个\r\n");
  texts.checkReportLine =
      gbkText("只检查，未写入任何文件。共 %s 个文件：将转换 %s 个，已是转换后的格式 %s 个，转换期间被修改 %s 个，失败 %s 个\r\n");
  return texts;
}

}  // namespace

const TalmereTexts& talmereTexts() {
  // Being static, the object outlives each call, so logLineEnd can return references into it.
  static const TalmereTexts texts = encodeTexts();
  return texts;
}
