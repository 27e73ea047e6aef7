// Kestrane's own texts: written here as UTF-8, encoded to GBK once.
#include "setconv/kestrane_texts.h"

#include "common/text/gbk.h"

namespace {

KestraneTexts encodeTexts() {
  KestraneTexts texts;
  texts.suitFilePath = gbkText(".\\Envir\\UserData\\套装.txt");
  texts.setListPath = gbkText(".\\Envir\\GroupItemList.txt");
  texts.missingSuitFile =
      gbkText("没有发现[\\Envir\\UserData\\套装.txt]\r\n请将程序手动放置到服务端的\\Mir200里！");
  texts.suitFileZeroByte =
      gbkText("[\\Envir\\UserData\\套装.txt]中含有空字符\r\n无法转换，GroupItemList.txt未作任何修改！");
  texts.suitFileLeadByte =
      gbkText("[\\Envir\\UserData\\套装.txt]中有一行以半个汉字结尾\r\n无法转换，GroupItemList.txt未作任何修改！");
  texts.suitCountBanner = gbkText("您当前套装总数为：");
  texts.waitingLine = gbkText("\r\n等待处理...");
  texts.completion = gbkText("全部套装已经转换完毕\r\n套装保存在Envir目录下的GroupItemList.txt中");
  texts.blockedBy = gbkText("\r\n挡住保存的文件：Envir\\");
  texts.setListNotSaved =
      gbkText("套装没有能够保存到Envir目录下的GroupItemList.txt中\r\n请检查该文件是否被占用或只读！");
  texts.pickerCaptionStart = gbkText("请为[");
  texts.pickerCaptionEnd = gbkText("]选择套装内的装备");
  return texts;
}

}  // namespace

const KestraneTexts& kestraneTexts() {
  static const KestraneTexts texts = encodeTexts();
  return texts;
}
