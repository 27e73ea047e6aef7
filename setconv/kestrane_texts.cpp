// Kestrane's own texts: written here as UTF-8, encoded to GBK once.
#include "setconv/kestrane_texts.h"

#include <string>
#include <string_view>

#include "common/text/gbk.h"

namespace {

// The bracketed form is for messages only. The path itself is spelled out again in suitFilePath
// and missingSuitFile, so a change of location has to be made in all three.
constexpr std::string_view kSuitFile = "[\\Envir\\UserData\\套装.txt]";
constexpr std::string_view kItemTablePath = "D:\\Mirserver\\Mud2\\DB\\StdItems.DB";
// Repeats the path of kItemTablePath; keep the two alike, or the refusals name another file than
// the one looked for.
constexpr std::string_view kItemTable = "物品数据库[D:\\Mirserver\\Mud2\\DB\\StdItems.DB]";
constexpr std::string_view kNothingWritten = "\r\n无法转换，GroupItemList.txt未作任何修改！";

// A refusal: what is wrong with `subject`, then that nothing was written.
Text refusal(std::string_view subject, std::string_view what) {
  // The parts are joined as UTF-8 and encoded in one go; the tail brings its own line break, so
  // `what` needs none.
  return gbkText(std::string(subject) + std::string(what) + std::string(kNothingWritten));
}

KestraneTexts encodeTexts() {
  KestraneTexts texts;
  texts.suitFilePath = gbkText(".\\Envir\\UserData\\套装.txt");
  texts.setListPath = gbkText(".\\Envir\\GroupItemList.txt");
  texts.missingSuitFile =
      gbkText("没有发现[\\Envir\\UserData\\套装.txt]\r\n请将程序手动放置到服务端的\\Mir200里！");
  texts.suitFileZeroByte = refusal(kSuitFile, "中含有空字符");
  texts.suitFileTooLarge = refusal(kSuitFile, "过大（超过256MB）");
  texts.suitFileLeadByte = refusal(kSuitFile, "中有一行以半个汉字结尾");
  texts.suitFileLineEnds = refusal(kSuitFile, "中有不是回车换行(CR LF)的换行符");
  texts.suitFileSetList = refusal(kSuitFile, "已是GroupItemList.txt的格式");
  texts.suitFileNoFields = refusal(kSuitFile, "中没有一行含有分隔符“|”");
  // The wording puts the finding before the table's name, so the whole sentence goes in as the
  // subject.
  texts.itemTableMissing = refusal("没有发现" + std::string(kItemTable), "");
  texts.itemTablePath = gbkText(kItemTablePath);
  // The same sentence without the tail, so that missingTableMessage can list the host places
  // before it adds nothingWritten.
  texts.itemTableNotFound = gbkText("没有发现" + std::string(kItemTable));
  texts.itemTableLookedIn = gbkText("\r\n在本机查找过：");
  texts.nothingWritten = gbkText(kNothingWritten);
  texts.itemTableNotAFile = refusal(kItemTable, "不是文件或无法打开");
  texts.itemTableDamaged = refusal(kItemTable, "已损坏或被加密");
  texts.itemTableTooLarge = refusal(kItemTable, "过大，不是物品表");
  texts.suitCountBanner = gbkText("您当前套装总数为：");
  texts.waitingLine = gbkText("\r\n等待处理...");
  texts.completion = gbkText("全部套装已经转换完毕\r\n套装保存在Envir目录下的GroupItemList.txt中");
  texts.blockedBy = gbkText("\r\n挡住保存的文件：Envir\\");
  texts.setListNotSaved =
      gbkText("套装没有能够保存到Envir目录下的GroupItemList.txt中\r\n请检查该文件是否被占用或只读！");
  texts.backupNotMadeHead = gbkText("套装没有保存：无法把Envir目录下原来的GroupItemList.txt备份到 ");
  texts.backupNotMadeTail = gbkText(" 中\r\n该文件未作任何修改，请检查该目录能否写入、磁盘空间是否足够！");
  texts.picksKept = gbkText("\r\n已挑选的物品仍保留在程序中：排除上述原因后再按“开始转换”，即可保存。");
  texts.picksNotKept = gbkText("\r\n挑选没有能够保存到 转换备份 中：程序意外退出时，已挑选的物品会丢失");
  // logPicksTaken joins these three around the source and the count: for 3 suits, "已从 <name> 取回 3
  // 个套装的物品".
  texts.picksTaken = gbkText("\r\n已从 ");
  texts.picksTakenCount = gbkText(" 取回 ");
  texts.picksTakenTail = gbkText(" 个套装的物品");
  texts.noPicksHead = gbkText("\r\n以下套装没有找到挑选的物品，物品栏为空：");
  texts.noPicksLine = gbkText("\r\n  第");
  texts.noPicksName = gbkText("个 ");
  texts.pickerCaptionStart = gbkText("请为[");
  texts.pickerCaptionEnd = gbkText("]选择套装内的装备");
  texts.pickerCaptionCut = gbkText("…");
  return texts;
}

}  // namespace

const KestraneTexts& kestraneTexts() {
  // Being local, the texts are encoded at the first call, even one made during another file's
  // static initialisation.
  static const KestraneTexts texts = encodeTexts();
  return texts;
}
