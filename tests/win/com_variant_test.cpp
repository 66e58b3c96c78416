// The owners of automation values: what they release, and when.
#include "automation/com_variant.h"

#include <gtest/gtest.h>

#include "automation/com_bstr.h"

namespace kestrove::win {
namespace {

// An object that only counts its references; it is never deleted through them.
class CountedObject : public IDispatch {
 public:
  // Includes the test's own reference, so the count must be back at 1 once the Variants are gone.
  ULONG references = 1;  // the test's own

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != IID_IUnknown && iid != IID_IDispatch) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  // A new reference for a Variant to own.
  ComPtr<IDispatch> Share() {
    // Added first because the ComPtr takes this reference over without adding one: Share raises
    // the count from 1 to 2, as the tests expect, not to 3.
    AddRef();
    return ComPtr<IDispatch>(this);
  }
};

TEST(VariantTest, MoveAssignmentReleasesTheValueItReplaces) {
  CountedObject first, second;
  {
    Variant held = Variant::Dispatch(first.Share());
    ASSERT_EQ(first.references, 2u);
    // The new value brings its own reference, so second goes to 2, while first falls back to 1
    // only if the assignment releases the old value.
    held = Variant::Dispatch(second.Share());
    EXPECT_EQ(first.references, 1u) << "the replaced object was not released";
    EXPECT_EQ(second.references, 2u);
    EXPECT_EQ(held.dispatch(), &second);

    Variant other = Variant::Int32(7);
    held = std::move(other);
    EXPECT_EQ(second.references, 1u);
    EXPECT_TRUE(other.empty());
    EXPECT_EQ(held.get().vt, VT_I4);
  }
  EXPECT_EQ(first.references, 1u);
  EXPECT_EQ(second.references, 1u);
}

TEST(VariantTest, MovingHandsOverTheOneReference) {
  CountedObject object;
  {
    Variant source = Variant::Dispatch(object.Share());
    Variant target(std::move(source));
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(target.dispatch(), &object);
    auto& alias = target;
    // An assignment that cleared its target before taking the source would drop the object here:
    // the count would fall to 1 and the pointer would be lost.
    target = std::move(alias);  // onto itself: keeps it
    EXPECT_EQ(target.dispatch(), &object);
    EXPECT_EQ(object.references, 2u);
    target.reset();
    EXPECT_EQ(object.references, 1u);
    EXPECT_TRUE(target.empty());
  }
  EXPECT_EQ(object.references, 1u);
}

TEST(BstrTest, TextKeepsEveryUnit) {
  // The explicit length 3 keeps the zero inside a\0b. With the lone surrogate, one Korean unit and
  // the two units of the emoji, the text has 7 units.
  const std::wstring text = std::wstring(L"a\0b", 3) + L'\xD800' + L"\uD55C\U0001F600";
  const Bstr bstr = MakeBstr(text);
  EXPECT_EQ(SysStringLen(bstr.get()), text.size());
  EXPECT_EQ(BstrText(bstr.get()), text);
  // A null BSTR stands for an empty string by convention.
  EXPECT_EQ(BstrText(nullptr), L"");
  EXPECT_EQ(BstrText(MakeBstr(L"").get()), L"");
}

}  // namespace
}  // namespace kestrove::win
