// The shell's own texts: written here as UTF-8, encoded to GBK once.
#include "common/shell/shell_texts.h"

#include "common/text/gbk.h"

const ShellTexts& shellTexts() {
  static const ShellTexts texts{
      .claimNotAnswered = gbkText("本目录已被另一个程序占用，它没有应答，本工具不能启动。\r\n"
                                  "请结束占用本目录的程序，再启动本工具。"),
  };
  return texts;
}
