// The shell's own texts: written here as UTF-8, encoded to GBK once.
#include "common/shell/shell_texts.h"

#include "common/text/gbk.h"

const ShellTexts& shellTexts() {
  static const ShellTexts texts{
      .claimNotAnswered = gbkText("本目录已被另一个程序占用（也可能是在命令行中运行的本工具），"
                                  "它没有应答，本工具没有启动。\r\n"
                                  "请等它结束，或结束占用本目录的程序，再启动本工具。"),
      .claimNotMadeHead = gbkText("无法在本目录建立或打开文件 "),
      .claimNotMadeTail = gbkText("（它保证同一目录中只有一个本工具在运行），本工具没有启动。\r\n"
                                  "请用服务器目录的所有者或 root 启动本工具。"),
      .actsAsOwnerHead = gbkText("本程序以 root 启动，以服务器目录所有者 "),
      .actsAsOwnerTail = gbkText(" 的身份读写文件\r\n"),
      .ownerRightsRefusedHead = gbkText("服务器目录属于 "),
      .ownerRightsRefusedMiddle = gbkText("，本程序以 root 启动，却无法取得 "),
      .ownerRightsRefusedTail = gbkText(" 的权限，本次未做任何转换。"),
  };
  return texts;
}
