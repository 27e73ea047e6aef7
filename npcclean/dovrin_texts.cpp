// Encodes Dovrin's texts from their readable UTF-8 form into GBK, once.
#include "npcclean/dovrin_texts.h"

#include "common/text/gbk.h"

namespace {

DovrinTexts encodeTexts() {
  DovrinTexts texts;
  texts.markerHead = gbkText(";去NPC变色程序");
  texts.markerMiddle = gbkText("自动生成");
  texts.banner = gbkText("您当前NPC总数为：\r\n等待处理...\r\n");
  texts.listUnreadable =
      gbkText("无法读取[\\Envir\\Merchant.txt]\r\n文件未作任何修改，请关闭占用它的程序后重新运行！");
  texts.listTooLarge =
      gbkText("[\\Envir\\Merchant.txt]过大（超过256MB）\r\n无法转换，文件未作任何修改！");
  texts.listHasZeroByte =
      gbkText("[\\Envir\\Merchant.txt]中含有空字符\r\n无法转换，文件未作任何修改！");
  texts.listLineEnds =
      gbkText("[\\Envir\\Merchant.txt]第 %s 行有不是回车换行(CR LF)的换行符\r\n无法转换，文件未作任何修改！");
  texts.listNotWritten =
      gbkText("无法写入[\\Envir\\Merchant.txt]\r\n文件未作任何修改，请检查它是否只读或被其他程序占用！");
  texts.noEnvir =
      gbkText("没有发现[\\Envir]目录，无法写入[\\Envir\\Merchant.txt]\r\n请将程序手动放置到服务端的\\Mir200里！");
  texts.blockedBy = gbkText("\r\n挡住写入的文件：\\Envir\\");
  texts.listChanged =
      gbkText("[\\Envir\\Merchant.txt]在本程序启动后被修改过\r\n文件未作任何修改，请重新运行本程序以转换新的内容！");
  texts.backupNotMadeHead = gbkText("无法把[\\Envir\\Merchant.txt]备份到[");
  texts.backupNotMadeTail = gbkText("]\r\n文件未作任何修改，请检查该目录能否写入、磁盘空间是否足够！");
  texts.listWritten = gbkText("已写入[\\Envir\\Merchant.txt]，共 %s 行%s\r\n");
  texts.listAlreadyHeld = gbkText("[\\Envir\\Merchant.txt]已是转换后的内容（%s 行），未改动\r\n");
  texts.listWouldBeWritten = gbkText("只检查：[\\Envir\\Merchant.txt]将写入 %s 行%s，未写入任何文件\r\n");
  texts.linesCutPart = gbkText("，其中 %s 行多于八个字段，多余的已去掉");
  texts.linesToCutPart = gbkText("，其中 %s 行多于八个字段，多余的将去掉");
  texts.stoppedBeforeWrite = gbkText("运行已中止，[\\Envir\\Merchant.txt]未改动\r\n");
  return texts;
}

}  // namespace

const DovrinTexts& dovrinTexts() {
  // Initialised on the first call only, so references into it, such as the one refusalMessage
  // returns, stay valid.
  static const DovrinTexts texts = encodeTexts();
  return texts;
}
