// The EC record, the label codes and the checked targets of EltConst, on arrays made by the
// host's own array library.
#include "tests/unit/host_stub.hpp"
#include "vl_mk/elt_const.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using generic::EC;

// Holding the outermost array is enough: mxDestroyArray on a structure or cell also frees the
// arrays stored in it, so a field value must not get an owner of its own.
struct Destroy {
  void operator()(mxArray* a) const { mxDestroyArray(a); }
};
using Array = std::unique_ptr<mxArray, Destroy>;

// A 1 x 1 structure with one field holding `value` (owned by the structure), or no field.
Array structure(const char* name = nullptr, mxArray* value = nullptr) {
  // Without a name the field count is 0, so the null entry is not read as a field name.
  const char* names[] = {name};
  Array s(mxCreateStructMatrix(1, 1, name ? 1 : 0, names));
  if (name) mxSetField(s.get(), 0, name, value);
  return s;
}

mxArray* int32s(mwSize n) {
  return mxCreateNumericMatrix(n, 1, mxINT32_CLASS, mxREAL);
}
mxArray* doubles(mwSize m, mwSize n) {
  return mxCreateDoubleMatrix(m, n, mxREAL);
}

Array labels(const std::vector<std::string>& texts) {
  Array cell(mxCreateCellMatrix(1, texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i)
    mxSetCell(cell.get(), i, mxCreateString(texts[i].c_str()));
  // The cell owns its strings, so they live exactly as long as the returned array.
  return cell;
}

// Other tests here copy the record as 88 raw bytes (11 words of 8), so moving or resizing a member
// changes what such a copy means. The four 32-bit columns share the first two words, and the
// pointers from offset 40 on take one word each.
TEST(EC, ElevenWordsInTheirOrder) {
  EXPECT_EQ(sizeof(EC), 88u);
  EXPECT_EQ(offsetof(EC, v1x_col), 0u);
  EXPECT_EQ(offsetof(EC, v3x_col), 4u);
  EXPECT_EQ(offsetof(EC, T_col), 8u);
  EXPECT_EQ(offsetof(EC, Hr_col), 12u);
  EXPECT_EQ(offsetof(EC, defe), 24u);
  EXPECT_EQ(offsetof(EC, ElemConstit), 40u);
  EXPECT_EQ(offsetof(EC, gstate), 48u);
  EXPECT_EQ(offsetof(EC, CTable), 56u);
  EXPECT_EQ(offsetof(EC, w), 64u);
  EXPECT_EQ(offsetof(EC, rule), 72u);
  EXPECT_EQ(offsetof(EC, ElemInteg), 80u);
}

// A code packs the characters of a label with the first one lowest: v1x is 118 + 49 * 256 + 120 *
// 65536 = 7876982, and v3x is 512 more. With 7 columns the v1x in column 7 is out of reach and the
// one in column 0 gives 0; with 8 columns the later match gives 7.
TEST(CheckFieldTypes, CodesGiveTheLastMatchingColumn) {
  EC in;
  double weights[4];
  in.w = weights;
  in.v1x_col = 9; // replaced
  std::int32_t codes[8] = {7876982, 0, 84, 7877494, 116, 72, 114, 7876982};
  const EC out = generic::CheckFieldTypes(codes, nullptr, 0, 7, in);
  // v1x in column 0 reads as absent; the later of T and t, and of H and r, counts.
  EXPECT_EQ(out.v1x_col, 0);
  EXPECT_EQ(out.v3x_col, 3);
  EXPECT_EQ(out.T_col, 4);
  EXPECT_EQ(out.Hr_col, 6);
  EXPECT_EQ(out.w, weights);
  EXPECT_EQ(generic::CheckFieldTypes(codes, nullptr, 0, 8, in).v1x_col, 7);
  // Null codes or zero columns must still reset the preset 9 to 0, as no column can match.
  EXPECT_EQ(generic::CheckFieldTypes(nullptr, nullptr, 0, 8, in).v1x_col, 0);
  EXPECT_EQ(generic::CheckFieldTypes(codes, nullptr, 0, 0, in).v1x_col, 0);
}

// Label i goes to codes[first + i], so the six labels fill entries 4 to 9 and the columns found
// count from the start of codes, not from the first label: v1x is label 1 and gives column 5. T in
// column 4 loses to t in column 8.
TEST(CheckFieldTypes, LabelsOverwriteTheCodesFromColumnFirst) {
  const Array lab = labels({"T", "v1x", "v1xy", "v1xz", "t", "\xff\xff\xff\xff"});
  std::int32_t codes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  const EC out = generic::CheckFieldTypes(codes, lab.get(), 4, 6, EC{});
  EXPECT_EQ(out.v1x_col, 5);
  EXPECT_EQ(out.T_col, 8);
  EXPECT_EQ(codes[3], 4); // before `first`: untouched
  EXPECT_EQ(codes[4], 84);
  EXPECT_EQ(codes[5], 7876982);
  // Four characters: another code; labels sharing their first four characters share it.
  EXPECT_EQ(codes[6], 7876982 + 121 * 16777216);
  EXPECT_EQ(codes[7], 7876982 + 122 * 16777216);
  EXPECT_EQ(codes[8], 116);
  // Four bytes of 255 sum to 2^32 - 1, which is -1 in a signed 32-bit integer.
  EXPECT_EQ(codes[9], -1); // 32-bit wrap-around
  // The fifth character is dropped, so v1xyz gets the code of v1xy.
  const Array longer = labels({"v1xyz"});
  std::int32_t code = 0;
  generic::CheckFieldTypes(&code, longer.get(), 0, 1, EC{});
  EXPECT_EQ(code, 7876982 + 121 * 16777216);
}

TEST(SetpEC, CopiesTheElevenWordsOnly) {
  EC ec;
  ec.v1x_col = 4;
  ec.Hr_col = 7;
  double w[8];
  ec.w = w + 3;
  // The 8 bytes beyond the record are a guard: they must keep their fill value, which shows that
  // the copy stops at byte 88.
  unsigned char target[96];
  std::memset(target, 0xab, sizeof target);
  generic::SetpEC(target, ec);
  EXPECT_EQ(std::memcmp(target, &ec, 88), 0);
  for (int k = 88; k < 96; ++k)
    EXPECT_EQ(target[k], 0xab);
}

// The holder receives a pointer to the kept copy in its first 8 bytes and a 32-bit flag of 1 at
// byte 12. Both are read with memcpy because the holder is a plain byte array.
TEST(GetpEC, KeepsACopyThatOutlivesTheRecord) {
  unsigned char holder[16] = {};
  double constit[3];
  {
    EC passed;
    passed.T_col = 5;
    passed.ElemConstit = constit;
    generic::GetpEC(holder, passed);
    // Had only the address of the caller's record been stored, T_col would now read as 0xcdcdcdcd
    // instead of 5.
    std::memset(static_cast<void*>(&passed), 0xcd, sizeof passed); // the caller's record is gone
  }
  const EC* kept = nullptr;
  std::memcpy(&kept, holder, sizeof kept);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->T_col, 5);
  EXPECT_EQ(kept->ElemConstit, constit);
  std::int32_t flag = 0;
  std::memcpy(&flag, holder + 12, sizeof flag);
  EXPECT_EQ(flag, 1);
}

TEST(Targets, AbsentOrEmptyFieldsAreNoTarget) {
  const Array none = structure();
  EXPECT_EQ(generic::GSize_target(none.get()), nullptr);
  EXPECT_EQ(generic::nodeEt_target(none.get(), 3), nullptr);
  EXPECT_EQ(generic::pEC_target(none.get()), nullptr);
  EXPECT_EQ(generic::FieldPointer(none.get(), "pEC"), nullptr);
  for (const char* name : {"GSize", "nodeEt", "pEC"}) {
    // The empty array is double, the wrong class for GSize and nodeEt, yet the result is null and
    // not an error: emptiness is decided before the class.
    const Array s = structure(name, doubles(0, 0));
    EXPECT_EQ(generic::GSize_target(s.get()), nullptr);
    EXPECT_EQ(generic::nodeEt_target(s.get(), 3), nullptr);
    EXPECT_EQ(generic::pEC_target(s.get()), nullptr);
    EXPECT_EQ(generic::FieldPointer(s.get(), name), nullptr);
  }
}

TEST(Targets, SizeAndClassAreCheckedBeforeWriting) {
  const std::string gsize = "GSize must be int32 with at least 7 entries";
  const std::string nodeEt = "nodeEt must be int32 with at least 4+NInfoAtNode entries";
  const std::string pEC = "pEC must hold 11 8-byte words";
  {
    const Array s = structure("GSize", int32s(7));
    EXPECT_EQ(generic::GSize_target(s.get()), mxGetData(mxGetField(s.get(), 0, "GSize")));
  }
  {
    const Array s = structure("GSize", int32s(6));
    EXPECT_EQ(error_of([&] { generic::GSize_target(s.get()); }), gsize);
  }
  {
    const Array s = structure("GSize", doubles(7, 1));
    EXPECT_EQ(error_of([&] { generic::GSize_target(s.get()); }), gsize);
  }
  {
    // The need grows with the second argument: 7 entries are just enough for 4 + 3, while 4 + 4
    // asks for one more.
    const Array s = structure("nodeEt", int32s(7));
    EXPECT_NE(generic::nodeEt_target(s.get(), 3), nullptr);
    EXPECT_EQ(error_of([&] { generic::nodeEt_target(s.get(), 4); }), nodeEt);
  }
  {
    const Array s = structure("nodeEt", doubles(7, 1));
    EXPECT_EQ(error_of([&] { generic::nodeEt_target(s.get(), 3); }), nodeEt);
  }
  {
    const Array s = structure("pEC", doubles(11, 1));
    EXPECT_EQ(generic::pEC_target(s.get()), mxGetData(mxGetField(s.get(), 0, "pEC")));
  }
  {
    // For pEC the bytes count, not the class: 2 x 11 entries of 4 bytes make the same 88 bytes as
    // 11 doubles.
    const Array s = structure("pEC", mxCreateNumericMatrix(2, 11, mxINT32_CLASS, mxREAL));
    EXPECT_NE(generic::pEC_target(s.get()), nullptr);
  }
  // The first two are too short, with 80 and 84 bytes. The text and the sparse matrix are refused
  // for their kind. Each array is handed to a structure in its own turn of the loop, which frees
  // it.
  for (mxArray* bad : {doubles(10, 1), mxCreateNumericMatrix(21, 1, mxINT32_CLASS, mxREAL),
                       mxCreateString("a text of more than eighty-eight characters, which is still "
                                      "no numeric array at all"),
                       mxCreateSparse(11, 11, 11, mxREAL)}) {
    const Array s = structure("pEC", bad);
    EXPECT_EQ(error_of([&] { generic::pEC_target(s.get()); }), pEC);
  }
}

TEST(Fields, RequiredFieldsAndWeightColumn) {
  const Array none = structure();
  EXPECT_EQ(error_of([&] { generic::double_field(none.get(), "Nr", true); }), "Missing Nr field");
  // Without the third argument a missing field is no error but a view with null data, which the
  // caller has to test.
  const generic::DoubleArray absent = generic::double_field(none.get(), "Ns");
  EXPECT_EQ(absent.data, nullptr);

  const Array w = structure("w", doubles(3, 4));
  const generic::DoubleArray view = generic::double_field(w.get(), "w");
  EXPECT_EQ(view.rows, 3);
  EXPECT_EQ(view.cols, 4);
  // Columns count from 0, so column 3 of a 3-row array starts at entry 9, and column 4 is past the
  // end and gives null.
  EXPECT_EQ(generic::weight_column(view, 3), view.data + 9);
  EXPECT_EQ(generic::weight_column(view, 4), nullptr);
  // Column 3 exists here, so the null can only come from the class. Likewise its 24 entries exceed
  // the 1 required below, which leaves the class as the reason for that error.
  const Array w32 = structure("w", mxCreateNumericMatrix(3, 8, mxINT32_CLASS, mxREAL));
  const generic::DoubleArray view32 = generic::double_field(w32.get(), "w");
  EXPECT_FALSE(view32.is_double);
  EXPECT_EQ(generic::weight_column(view32, 3), nullptr);
  EXPECT_EQ(error_of([&] { generic::require_doubles(view32, 1, "small"); }), "w must be double");
  EXPECT_EQ(error_of([&] { generic::require_doubles(view, 13, "small"); }), "small");
}

} // namespace
