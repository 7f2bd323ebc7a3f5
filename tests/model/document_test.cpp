// Each document holds its own program state: what one document is given or computes never
// shows in another, and the number helpers read the settings of the document they are given.
#include "model/document/document.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/files/pzl_text.h"
#include "model/text/length_units.h"
#include "model/text/number_input.h"
#include "platform/core/text_lines.h"

namespace vorlix {
namespace {

constexpr const char* kDipole =
    "Dipole\r\n*\r\n14.15\r\n***Wires***\r\n1\r\n0,\t-5,\t10,\t0,\t5,\t10,\t0.001\r\n"
    "***Source***\r\n1,\t1\r\nw1c,\t0,\t1\r\n***Load***\r\n0,\t1\r\n***Segmentation***\r\n"
    "400,\t40,\t1,\t2\r\n***G/H/M/R/AzEl/X***\r\n0,\t0,\t0,\t50\r\n###Comment###\r\nfirst\r\n";

TEST(Document, TwoDocumentsDoNotSeeEachOther) {
  auto first = std::make_unique<Document>();
  auto second = std::make_unique<Document>();

  ASSERT_TRUE(ParsePzlText(first->TheAntDef, kDipole, first->ModelComment, "dipole.pzl"));
  first->ModelFileName = "/models/dipole.pzl";
  TextLines summary;
  BuildRealWires(first->TheRealWires, first->TheAntDef, summary);
  first->JobSettings.LengthUnit = kUnitFeet;
  first->JobSettings.LengthScale = 0.3048;
  first->JobSettings.RValue = 2.0;
  first->ResultHistory.Add(PatternCuts{}, CalcSummary{});
  first->User = {1.724e-8, 1.0};
  first->TheAntDef.TaperPieces[0].I1 = 7;
  first->ThePattern3DData.RawPoints.resize(4);
  first->ThePattern3DData.GridReady = true;
  first->TheNearFieldData.Table = NearFieldArray{};
  first->TheNearFieldData.Shown = NearFieldShown::Table;

  EXPECT_EQ(first->TheAntDef.ElementCount, 1);
  EXPECT_EQ(first->TheRealWires.Count, 1);
  EXPECT_EQ(second->TheAntDef.ElementCount, 0);
  EXPECT_EQ(second->TheRealWires.Count, 0);
  EXPECT_EQ(second->TheAntDef.TaperPieces[0].I1, 0);
  EXPECT_EQ(second->ModelComment, "");
  EXPECT_EQ(second->ModelFileName, "");
  EXPECT_EQ(second->ResultHistory.Count(), 0);
  EXPECT_EQ(second->JobSettings.LengthUnit, kUnitMetres);
  EXPECT_EQ(second->User.UserResistivity, 0.0);
  EXPECT_FALSE(second->ThePattern3DData.GridReady);
  EXPECT_TRUE(second->ThePattern3DData.RawPoints.empty());
  EXPECT_EQ(second->TheNearFieldData.Displayed(), nullptr);
  // Freeing one document's arrays leaves the other's.
  second->ThePattern3DData.GridReady = true;
  FreePattern3DArrays(first->ThePattern3DData);
  EXPECT_TRUE(second->ThePattern3DData.GridReady);

  // The number helpers read the settings of the document they are given.
  double value = 0.0;
  ASSERT_EQ(ParseNumberExpr(value, "R/2", first->JobSettings), 1);
  EXPECT_DOUBLE_EQ(value, 1.0);
  ASSERT_EQ(ParseNumberExpr(value, "R/2", second->JobSettings), 1);
  EXPECT_DOUBLE_EQ(value, 0.5);
  EXPECT_DOUBLE_EQ(MetresToUnits(0.3048, first->JobSettings), 1.0);
  EXPECT_DOUBLE_EQ(MetresToUnits(0.3048, second->JobSettings), 0.3048);
}

}  // namespace
}  // namespace vorlix
