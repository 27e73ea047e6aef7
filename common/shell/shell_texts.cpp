// The shell's own texts: written here as UTF-8, encoded to GBK once.
#include "common/shell/shell_texts.h"

#include "common/text/gbk.h"

const ShellTexts& shellTexts() {
  static const ShellTexts texts{
      .claimNotAnswered = gbkText("本目录已被另一个程序占用（也可能是在命令行中运行的本工具），"
                                  "它没有应答，本工具没有启动。\r\n"
                                  "请等它结束，或结束占用本目录的程序，再启动本工具。"),
  };
  return texts;
}
