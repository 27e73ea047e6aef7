// The item-table reader, measured: Name and StdMode of every record of a
// 20,000-record table read through the catalogue record set (file read,
// header and chain checks included), against pxlib reading the same two
// fields of the same file (PX_get_record, PX_get_data_alpha,
// PX_get_data_short). Prints the ratio reader / pxlib (target: at most 0.5).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

extern "C" {
#include <paradox.h>
}

#include "setconv/catalogue_access.h"
#include "tests/support/item_table_writer.h"
#include "tests/support/server_dir.h"

namespace {

constexpr int kRecords = 20000;
constexpr char kConnection[] =
    "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=D:\\Mirserver\\Mud2\\DB;"
    "Extended Properties=Paradox 5.x;";

std::string tableFile;  // host path of the table, made by main

void layOutTable(const TempServer& server) {
  std::vector<ItemRow> rows;
  rows.reserve(kRecords);
  for (int i = 0; i < kRecords; ++i)
    rows.push_back({"\xCA\xA5\xD5\xBD\xBD\xE4\xD6\xB8" + std::to_string(i), i % 100});
  tableFile = makeItemDatabaseDir(server) + "/StdItems.DB";
  writeItemTable(tableFile, rows, 5, 2);
}

void ourReader(benchmark::State& state) {
  for (auto _ : state) {
    CatalogueConnection connection;
    CatalogueRecordSet recordSet;
    openConnection(connection, kConnection);
    attachRecordSet(recordSet, connection);
    openTable(recordSet, "StdItems.DB");
    moveFirst(recordSet);
    const int32_t count = recordCount(recordSet);
    const int32_t name = fieldNumber(recordSet, "Name");
    const int32_t mode = fieldNumber(recordSet, "StdMode");
    size_t bytes = 0;
    int64_t modes = 0;
    for (int32_t i = 0; i < count; ++i) {
      bytes += fieldText(recordSet, name).size();
      modes += parseLeadingInt(fieldText(recordSet, mode));
      moveNext(recordSet);
    }
    if (count != kRecords) state.SkipWithError("table not read");
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(modes);
  }
}

// pxlib's own walk: the field offsets from its field list, then one
// PX_get_record per record and the two fields decoded from it.
void pxlibReader(benchmark::State& state) {
  for (auto _ : state) {
    pxdoc_t* doc = PX_new();
    if (PX_open_file(doc, tableFile.c_str()) < 0) {
      state.SkipWithError("pxlib cannot open the table");
      PX_delete(doc);
      break;
    }
    int nameAt = 0, nameWidth = 0, modeAt = 0, offset = 0;
    for (int f = 0; f < PX_get_num_fields(doc); ++f) {
      const pxfield_t* field = PX_get_field(doc, f);
      if (std::string(field->px_fname) == "Name") nameAt = offset, nameWidth = field->px_flen;
      if (std::string(field->px_fname) == "StdMode") modeAt = offset;
      offset += field->px_flen;
    }
    std::vector<char> record(PX_get_recordsize(doc));
    const int count = PX_get_num_records(doc);
    size_t bytes = 0;
    int64_t modes = 0;
    for (int i = 0; i < count; ++i) {
      if (PX_get_record(doc, i, record.data()) == nullptr) continue;
      char* name = nullptr;
      if (PX_get_data_alpha(doc, record.data() + nameAt, nameWidth, &name) > 0 && name != nullptr) {
        bytes += std::string(name).size();
        doc->free(doc, name);
      }
      short mode = 0;
      if (PX_get_data_short(doc, record.data() + modeAt, 2, &mode) > 0) modes += mode;
    }
    PX_close(doc);
    PX_delete(doc);
    if (count != kRecords) state.SkipWithError("pxlib did not read the table");
    benchmark::DoNotOptimize(bytes);
    benchmark::DoNotOptimize(modes);
  }
}

BENCHMARK(pxlibReader)->Name("baseline: pxlib, 20,000 records")->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ourReader)->Name("reader: catalogue record set, 20,000 records")
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the median wall time of every benchmark, to print the ratio.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  PX_boot();
  const TempServer server;
  layOutTable(server);
  MedianCollector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double pxlib = reporter.medians["baseline: pxlib, 20,000 records"];
  const double ours = reporter.medians["reader: catalogue record set, 20,000 records"];
  if (pxlib > 0 && ours > 0)
    std::printf("reader / pxlib (medians): %.3f (target: at most 0.5)\n", ours / pxlib);
  PX_shutdown();
  benchmark::Shutdown();
  return 0;
}
