// Classes that implement every pure operation of the drawing interfaces with an empty body, so
// that the tests can make objects of them and check the defaults that remain. Implementing each
// with `override` also checks that every operation the tests know of exists.
#pragma once

#include "gi/KvFont.h"
#include "gi/KvFontServices.h"
#include "gi/KvGiContext.h"
#include "gi/KvGiDrawable.h"
#include "gi/KvGiSubEntityTraits.h"
#include "gi/KvGiTextStyle.h"
#include "gi/KvGiViewportGeometry.h"
#include "gi/KvGiViewportTraits.h"
#include "gi/KvGiWorldGeometry.h"
#include "gi/KvGsDevice.h"
#include "gi/KvGsModule.h"
#include "gi/KvGsView.h"

namespace qxtest {

// Every answer written as {} in this file is the value-initialised result type: a null pointer,
// zero, false, or whatever the type's default constructor makes. A context of this class therefore
// has no database, and the id handed to openDrawable is ignored.
class StubGiContext : public KvGiContext {
 public:
  KvRxObject* database() const override { return {}; }
  KvSmartPtr<KvGiDrawable> openDrawable(KvDbStub*) override { return {}; }
};

class StubGiDrawable : public KvGiDrawable {
 public:
  bool isPersistent() const override { return {}; }
  KvDbStub* id() const override { return {}; }
  void setGsNode(KvGsCache*) override {}
  KvGsCache* gsNode() const override { return {}; }

 protected:
  // True is written out because {} would give false, as it does in the other bool stubs here.
  // Nothing is drawn, and the draw pointer is not looked at, so null is accepted.
  bool subWorldDraw(KvGiWorldDraw*) const override { return true; }
  void subViewportDraw(KvGiViewportDraw*) const override {}
  std::uint32_t subSetAttributes(KvGiDrawableTraits* pTraits) const override
  {
    // The qualified name calls the base body directly. Without it the call would be dispatched
    // back to this override and recurse without end. The result a test sees is thus the
    // interface's own default.
    return KvGiDrawable::subSetAttributes(pTraits);
  }
};

// The sub-entity operations, for both classes that carry them.
#define QX_STUB_SUB_ENTITY_TRAITS_OPERATIONS                                \
  void setColor(std::uint16_t) override {}                                  \
  void setTrueColor(const KvCmEntityColor&) override {}                     \
  void setLayer(KvDbStub*) override {}                                      \
  void setLineType(KvDbStub*) override {}                                   \
  void setSelectionMarker(long) override {}                                 \
  void setFillType(KvGi::FillType) override {}                              \
  void setLineWeight(KvDb::LineWeight) override {}                          \
  void setLineTypeScale(double) override {}                                 \
  void setThickness(double) override {}                                     \
  void setPlotStyleName(KvDb::PlotStyleNameType, KvDbStub*) override {}     \
  void setMaterial(KvDbStub*) override {}                                   \
  void setMapper(const KvGiMapper*) override {}                             \
  std::uint16_t color() const override { return {}; }                       \
  KvCmEntityColor trueColor() const override { return {}; }                 \
  KvDbStub* layer() const override { return {}; }                           \
  KvDbStub* lineType() const override { return {}; }                        \
  KvGi::FillType fillType() const override { return {}; }                   \
  KvDb::LineWeight lineWeight() const override { return {}; }               \
  double lineTypeScale() const override { return {}; }                      \
  double thickness() const override { return {}; }                          \
  KvDb::PlotStyleNameType plotStyleNameType() const override { return {}; } \
  KvDbStub* plotStyleNameId() const override { return {}; }                 \
  KvDbStub* material() const override { return {}; }                        \
  const KvGiMapper* mapper() const override { return {}; }                  \
  static_assert(true, "")

// Setters and getters are not linked: after setColor(5), color() still returns 0, and after
// setLayer(id), layer() is still null. The enumeration getters return the value 0. An object of
// this class is no use where a test has to read back what it set.
class StubGiSubEntityTraits : public KvGiSubEntityTraits {
 public:
  // The macro ends in a static_assert without its semicolon, so the one written here is required.
  QX_STUB_SUB_ENTITY_TRAITS_OPERATIONS;
};

class StubGiViewportTraits : public KvGiViewportTraits {
 public:
  QX_STUB_SUB_ENTITY_TRAITS_OPERATIONS;
  void setDefaultLightingOn(bool) override {}
  bool isDefaultLightingOn() const override { return {}; }
  void setDefaultLightingType(std::int32_t) override {}
  std::int32_t defaultLightingType() const override { return {}; }
  void setAmbientLightColor(const KvCmEntityColor&) override {}
  KvCmEntityColor ambientLightColor() const override { return {}; }
  void setBackground(KvDbStub*) override {}
  KvDbStub* background() const override { return {}; }
  void setBrightness(double) override {}
  // Zero whatever setBrightness was given; contrast and renderMode answer in the same way.
  double brightness() const override { return {}; }
  void setContrast(double) override {}
  double contrast() const override { return {}; }
  void setRenderMode(std::int32_t) override {}
  std::int32_t renderMode() const override { return {}; }
  void setSunId(KvDbStub*) override {}
  KvDbStub* sunId() const override { return {}; }
};

// The geometry operations, for the three sink classes.
#define QX_STUB_GEOMETRY_OPERATIONS                                                                                   \
  void circle(const KvGePoint3d&, double, const KvGeVector3d&) override {}                                            \
  void circle(const KvGePoint3d&, const KvGePoint3d&, const KvGePoint3d&) override {}                                 \
  void circularArc(const KvGePoint3d&, double, const KvGeVector3d&, const KvGeVector3d&, double, ArcType) override {} \
  void circularArc(const KvGePoint3d&, const KvGePoint3d&, const KvGePoint3d&, ArcType) override {}                   \
  void polygon(long, const KvGePoint3d*) override {}                                                                  \
  void mesh(long, long, const KvGePoint3d*) override {}                                                               \
  void shell(long, const KvGePoint3d*, long, const std::int32_t*) override {}                                         \
  void text(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&, double, double, double, const KvString&)    \
      override                                                                                                        \
  {                                                                                                                   \
  }                                                                                                                   \
  void text(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&, const KvChar*, long, bool,                  \
            const KvGiTextStyle*) override                                                                            \
  {                                                                                                                   \
  }                                                                                                                   \
  void xline(const KvGePoint3d&, const KvGePoint3d&) override {}                                                      \
  void ray(const KvGePoint3d&, const KvGePoint3d&) override {}                                                        \
  void nurbs(const KvGeNurbCurve3d&) override {}                                                                      \
  void ellipArc(const KvGeEllipArc3d&, const KvGePoint3d*, ArcType) override {}                                       \
  void draw(const KvGiDrawable*) override {}                                                                          \
  bool pushClipBoundary(KvGiClipBoundary*) override { return {}; }                                                    \
  void popClipBoundary() override {}                                                                                  \
  void pushModelTransform(const KvGeVector3d&) override {}                                                            \
  void pushModelTransform(const KvGeMatrix3d&) override {}                                                            \
  void popModelTransform() override {}                                                                                \
  void getModelToWorldTransform(KvGeMatrix3d&) const override {}                                                      \
  void getWorldToModelTransform(KvGeMatrix3d&) const override {}                                                      \
  void image(const KvGiRasterImage*, const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&) override {}        \
  void worldLine(const KvGePoint3d*) override {}                                                                      \
  void polypoint(long, const KvGePoint3d*, const KvGeVector3d*) override {}                                           \
  static_assert(true, "")

// Declaring a name in a class hides base overloads of that name that are not declared with it, and
// default arguments of base declarations do not carry over to overrides. Calls made on the stub
// type itself must therefore pass every argument; calls through a KvGiGeometry reference see the
// interface as declared there.
class StubGiGeometry : public KvGiGeometry {
 public:
  // The two transform getters return through a reference they do not write, so the caller's matrix
  // keeps the value it had. pushClipBoundary answers false, and pushes and pops are not counted:
  // an unmatched pop passes unnoticed.
  QX_STUB_GEOMETRY_OPERATIONS;
};

class StubGiWorldGeometry : public KvGiWorldGeometry {
 public:
  QX_STUB_GEOMETRY_OPERATIONS;
  void setExtents(const KvGePoint3d*) const override {}
};

class StubGiViewportGeometry : public KvGiViewportGeometry {
 public:
  QX_STUB_GEOMETRY_OPERATIONS;
  void polylineEye(long, const KvGePoint3d*) override {}
  void polygonEye(long, const KvGePoint3d*) override {}
  void polylineDc(long, const KvGePoint3d*) override {}
  void polygonDc(long, const KvGePoint3d*) override {}
  void rasterImageDc(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&, const KvGiRasterImage*,
                     bool) override
  {
  }
  void metafileDc(const KvGePoint3d&, const KvGeVector3d&, const KvGeVector3d&, const KvGiMetafile*, bool,
                  bool) override
  {
  }
};

// No state is kept between calls. After show(), isVisible() is still false; after setView, the
// position, target and field sizes are the same defaults as before. Commands can thus be called in
// any order without one affecting another.
class StubGsView : public KvGsView {
 public:
  void init(KvGsDevice*, const KvGsClientViewInfo*, std::int32_t) override {}
  KvGsDevice* device() const override { return {}; }
  void setUserGiContext(KvGiContext*) override {}
  KvGiContext* userGiContext() const override { return {}; }
  double lineweightToDcScale() const override { return {}; }
  void setLineweightToDcScale(double) override {}
  void setViewport(const KvGsDCRect&) override {}
  void setViewport(const KvGePoint2d&, const KvGePoint2d&) override {}
  // Both getViewport forms leave their reference arguments untouched, as do the matrix and stereo
  // getters further down. A caller has to initialise what it passes in, since the values it reads
  // back are its own.
  void getViewport(KvGsDCRect&) const override {}
  void getViewport(KvGePoint2d&, KvGePoint2d&) const override {}
  void setViewportBorderProperties(const KvCmEntityColor&, std::int32_t) override {}
  void setViewportClipRegion(std::int32_t, const std::int32_t*, const KvGsDCPoint*) override {}
  void getViewportBorderProperties(KvCmEntityColor&, std::int32_t&) const override {}
  void setViewportBorderVisibility(bool) override {}
  bool isViewportBorderVisible() const override { return {}; }
  void setView(const KvGePoint3d&, const KvGePoint3d&, const KvGeVector3d&, double, double, Projection) override {}
  KvGePoint3d position() const override { return {}; }
  KvGePoint3d target() const override { return {}; }
  KvGeVector3d upVector() const override { return {}; }
  bool isPerspective() const override { return {}; }
  double fieldWidth() const override { return {}; }
  double fieldHeight() const override { return {}; }
  double lensLength() const override { return {}; }
  void setLensLength(double) override {}
  void setEnableFrontClip(bool) override {}
  bool isFrontClipped() const override { return {}; }
  void setFrontClip(double) override {}
  double frontClip() const override { return {}; }
  void setEnableBackClip(bool) override {}
  bool isBackClipped() const override { return {}; }
  void setBackClip(double) override {}
  double backClip() const override { return {}; }
  void getViewingMatrix(KvGeMatrix3d&) const override {}
  void getProjectionMatrix(KvGeMatrix3d&) const override {}
  void getScreenMatrix(KvGeMatrix3d&) const override {}
  void getWorldToDeviceMatrix(KvGeMatrix3d&) const override {}
  void getObjectToDeviceMatrix(KvGeMatrix3d&) const override {}
  void setMode(std::int32_t) override {}
  std::int32_t mode() const override { return {}; }
  // Neither the drawable nor the model is kept, so erase has nothing to find and getModel returns
  // null for a drawable that was just added.
  bool add(KvGiDrawable*, KvGsModel*) override { return {}; }
  bool erase(KvGiDrawable*) override { return {}; }
  void eraseAll() override {}
  KvGsModel* getModel(KvGiDrawable*) const override { return {}; }
  void invalidate() override {}
  void invalidate(const KvGsDCRect&) override {}
  // Stays false even straight after update(), which does nothing, so code that repeats updates
  // until the view is valid would not finish with this stub.
  bool isValid() const override { return {}; }
  void update() override {}
  void beginInteractivity(double) override {}
  void endInteractivity() override {}
  bool isInteractive() const override { return {}; }
  void flush() override {}
  void hide() override {}
  void show() override {}
  bool isVisible() const override { return {}; }
  void freezeLayer(KvDbStub*) override {}
  void thawLayer(KvDbStub*) override {}
  void clearFrozenLayers() override {}
  void invalidateCachedViewportGeometry() override {}
  void dolly(const KvGeVector3d&) override {}
  void dolly(double, double, double) override {}
  void roll(double) override {}
  void orbit(double, double) override {}
  void zoom(double) override {}
  void pan(double, double) override {}
  void zoomExtents(const KvGePoint3d&, const KvGePoint3d&) override {}
  void zoomWindow(const KvGePoint2d&, const KvGePoint2d&) override {}
  bool pointInView(const KvGePoint3d&) const override { return {}; }
  bool extentsInView(const KvGePoint3d&, const KvGePoint3d&) const override { return {}; }
  // Yields an empty smart pointer, so the caller has to test it before using the clone.
  KvSmartPtr<KvGsView> cloneView(bool, bool) override { return {}; }
  bool exceededBounds() const override { return {}; }
  void enableStereo(bool) override {}
  bool isStereoEnabled() const override { return {}; }
  void setStereoParameters(double, double) override {}
  void getStereoParameters(double&, double&) const override {}
  // The reactor is not called, so a selection looks as if it hit nothing.
  void select(const KvGsDCPoint*, std::int32_t, KvGsSelectionReactor*, std::int32_t) override {}
  void setBackground(KvDbStub*) override {}
  KvDbStub* background() const override { return {}; }
  void setVisualStyle(KvDbStub*) override {}
  KvDbStub* visualStyle() const override { return {}; }
  void enableDefaultLighting(bool, std::int32_t) override {}
  bool isDefaultLightingEnabled() const override { return {}; }
  void setLineweightEnum(std::int32_t, const std::uint8_t*) override {}
  void getNumPixelsInUnitSquare(const KvGePoint3d&, KvGePoint2d&, bool) const override {}
  KvDbStub* viewportObjectId() const override { return {}; }
  void setViewportObjectId(KvDbStub*) override {}
};

// Views are not stored: after addView(v), numViews() is still 0, viewAt(0) is null and
// eraseView(v) reports false. createView and createModel give empty smart pointers, so a test that
// needs a view has to make one itself.
class StubGsDevice : public KvGsDevice {
 public:
  KvSmartPtr<KvRxDictionary> properties() override { return {}; }
  void invalidate() override {}
  void invalidate(const KvGsDCRect&) override {}
  bool isValid() const override { return {}; }
  void update(KvGsDCRect*) override {}
  void setUserGiContext(KvGiContext*) override {}
  KvGiContext* userGiContext() const override { return {}; }
  void onSize(const KvGsDCRect&) override {}
  void getSize(KvGsDCRect&) const override {}
  void onRealizeForegroundPalette() override {}
  void onRealizeBackgroundPalette() override {}
  void onDisplayChange(std::int32_t, std::int32_t, std::int32_t) override {}
  KvSmartPtr<KvGsView> createView(const KvGsClientViewInfo*, bool) override { return {}; }
  void addView(KvGsView*) override {}
  KvSmartPtr<KvGsModel> createModel() override { return {}; }
  void insertView(std::int32_t, KvGsView*) override {}
  bool eraseView(KvGsView*) override { return {}; }
  // A literal 0 picks this index overload, being an exact match for an integer, while nullptr
  // picks the pointer one.
  bool eraseView(std::int32_t) override { return {}; }
  void eraseAllViews() override {}
  std::int32_t numViews() const override { return {}; }
  KvGsView* viewAt(std::int32_t) override { return {}; }
  bool setBackgroundColor(std::uint32_t) override { return {}; }
  std::uint32_t getBackgroundColor() override { return {}; }
};

class StubGsModule : public KvGsModule {
 public:
  void* libraryHandle() const override { return {}; }
  // Does not destroy the object: it stays usable after the call.
  void deleteModule() override {}
  void initApp() override {}
  void uninitApp() override {}
  KvString moduleName() const override { return {}; }
  KvSmartPtr<KvGsDevice> createDevice() override { return {}; }
  // Reactors are neither stored nor called, so removing one that was not added is accepted as
  // well.
  void addReactor(KvGsReactor*) override {}
  void removeReactor(KvGsReactor*) override {}
};

// Describes a font with no characters: hasCharacter is false for each code, and the heights and
// widths are zero.
class StubFont : public KvFont {
 public:
  // The point and the text properties are passed by reference but not written, so the caller's
  // values stay as they were. The two overloads differ only in the third parameter's pointer type,
  // so a bare nullptr there is ambiguous on this class and needs a cast.
  int drawCharacter(KvChar, KvGePoint2d&, KvGiCommonDraw*, KvTextProperties&) override { return {}; }
  int drawCharacter(KvChar, KvGePoint2d&, KvGiConveyorGeometry*, KvTextProperties&) override { return {}; }
  bool hasCharacter(KvChar) const override { return {}; }
  double getAbove() const override { return {}; }
  double getBelow() const override { return {}; }
  KvString getFamilyName() const override { return {}; }
  double getCharacterWidth(KvChar, const KvTextProperties&) const override { return {}; }
};

}  // namespace qxtest
