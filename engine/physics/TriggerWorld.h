#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/CellGrid.h"
#include "engine/physics/ContactLists.h"
#include "engine/physics/Volume.h"

namespace engine::physics {

// Sent after a step: a moving volume began or stopped overlapping another.
enum class TriggerEventKind : std::uint8_t { Enter, Exit };
struct TriggerEvent {
  TriggerEventKind kind = TriggerEventKind::Enter;
  VolumeHandle volume = kNoVolume;  // the moving volume
  VolumeHandle other = kNoVolume;   // the volume it entered or left
  std::uint64_t volumeUser = 0, otherUser = 0;
};

// A ray from an origin in any direction (its length does not matter),
// up to maxDistance, seeing only volumes of `layers` and never `ignore`.
struct Ray {
  float originX = 0, originY = 0;
  float directionX = 1, directionY = 0;
  float maxDistance = 0;
  LayerMask layers = kAllLayers;
  VolumeHandle ignore = kNoVolume;
  // Only volumes whose centre lies strictly ahead of the origin along the
  // ray (the item ahead on a belt, not one the ray starts inside of from
  // behind).
  bool centreAhead = false;
};
// A box moved from where it stands along a direction, up to maxDistance.
struct BoxSweep {
  Bounds box;
  float directionX = 1, directionY = 0;
  float maxDistance = 0;
  LayerMask layers = kAllLayers;
  VolumeHandle ignore = kNoVolume;
};
// The volume hit and how far along the ray (or sweep) it was first
// entered; 0 when the origin (or the box) is already inside it.
struct RayHit {
  VolumeHandle volume = kNoVolume;
  float distance = 0;
  explicit operator bool() const { return volume != kNoVolume; }
};

// Volumes reserved up front; more only cost an allocation when added.
struct TriggerCapacity {
  std::size_t staticVolumes = 2 * 64 * 64;  // a tile and a centre per tile
  std::size_t movingVolumes = 12288;        // the item pool
};

// Trigger boxes on a uniform grid, for a world where everything is
// axis-aligned and about a cell in size: each moving volume finds the few
// volumes it may overlap in the cells it covers.
//
// Static volumes stand still (or move rarely); moving volumes are moved by
// the caller every step. After the caller has moved them, Step() compares
// what every moving volume overlaps with what it overlapped before and
// lists the changes as events, ordered by moving volume's handle, then by
// the other volume's handle. A moving volume only reports volumes of the
// layers its layer's report mask names (by default items report tiles and
// centres). Two moving volumes whose masks name each other's layers both
// report the pair, each as its own event.
//
// Switching a volume on where it overlaps another is an entry at the next
// step; switching it off or removing it is an exit at the next step. A
// removed volume's handle and user value stay valid until that step ends;
// only then is the handle handed out again.
//
// Nothing allocates in steady play: volumes, cell entries, contact lists and
// events come from pools reserved up front and recycled.
class TriggerWorld {
 public:
  explicit TriggerWorld(const GridShape& grid = GridShape::ForFactory(), const TriggerCapacity& capacity = {});

  // kNoVolume for a box that is not finite or not of positive width and
  // height; a box outside the grid is kept in its edge cells.
  VolumeHandle AddStatic(Layer layer, const Bounds& box, std::uint64_t user = 0, bool enabled = true);
  VolumeHandle AddMoving(Layer layer, const Bounds& box, std::uint64_t user = 0, bool enabled = true);
  // False, changing nothing, for a handle that is not a live volume (and
  // for a box refused as above).
  bool Remove(VolumeHandle volume);
  bool SetEnabled(VolumeHandle volume, bool enabled);
  bool MoveTo(VolumeHandle volume, float centerX, float centerY);  // keeps the size; inline below
  bool SetBounds(VolumeHandle volume, const Bounds& box);           // moves and resizes
  bool SetUserValue(VolumeHandle volume, std::uint64_t user);
  // A moving volume starts a new life: at the next step it enters what it
  // overlaps then, and what it overlapped before is forgotten without exit
  // events (for a pooled object handed out again, whose old life is over).
  bool ForgetContacts(VolumeHandle volume);

  // The moving volumes of `moving` report the volumes of these layers.
  void SetReportMask(Layer moving, LayerMask reported);
  LayerMask ReportMask(Layer moving) const { return reportMask_[static_cast<int>(moving)]; }

  bool IsLive(VolumeHandle volume) const;
  bool IsEnabled(VolumeHandle volume) const { return IsLive(volume) && info_[volume].enabled; }
  Bounds GetBounds(VolumeHandle volume) const { return volume < box_.size() ? box_[volume] : Bounds{}; }
  Layer GetLayer(VolumeHandle volume) const { return volume < info_.size() ? info_[volume].layer : Layer::Tile; }
  std::uint64_t UserValue(VolumeHandle volume) const { return volume < user_.size() ? user_[volume] : 0; }

  // One physics step: the events of what changed since the last one.
  void Step();
  std::span<const TriggerEvent> Events() const { return events_; }

  // The nearest volume hit (ties go to the lower handle), or none.
  RayHit Raycast(const Ray& ray) const;
  RayHit SweepBox(const BoxSweep& sweep) const;
  // Every volume the ray hits, nearest first (then by handle). Returns how
  // many there are; the nearest of them that fit are written to `hits`.
  std::size_t RaycastAll(const Ray& ray, std::span<RayHit> hits) const;
  // Every volume overlapping `box`, by handle; returns how many there are
  // and writes the first of them that fit to `found`.
  std::size_t OverlapBox(const Bounds& box, LayerMask layers, VolumeHandle ignore,
                         std::span<VolumeHandle> found) const;

  const CellGrid& Grid() const { return grid_; }

 private:
  struct Info {
    Layer layer = Layer::Tile;
    bool moving = false;
    bool live = false;
    bool enabled = false;
    CellRange cells;  // the cells its box covers while enabled
  };
  struct HalfSize {
    float x = 0, y = 0;
  };
  struct Collector;

  VolumeHandle Add(Layer layer, const Bounds& box, std::uint64_t user, bool enabled, bool moving);
  // The box of `volume` left its region (or the volume is static).
  void Moved(VolumeHandle volume);
  static bool StrictlyInside(const Bounds& b, const Bounds& low, const Bounds& high) {
    return low.minX < b.minX && low.minY < b.minY && low.maxX < b.maxX && low.maxY < b.maxY &&  //
           b.minX < high.minX && b.minY < high.minY && b.maxX < high.maxX && b.maxY < high.maxY;
  }
  void Link(VolumeHandle volume);
  void Unlink(VolumeHandle volume);
  void NoteMovingSize(const Bounds& box);
  // A box grown on its low sides by the largest moving size: the cells of
  // a moving volume overlapping `box` lie in its cells.
  Bounds WidenedForMoving(const Bounds& box) const;
  // The moving volume must look at its overlaps again at the next step.
  void Invalidate(VolumeHandle moving) { dirty_[moving >> 6] |= std::uint64_t{1} << (moving & 63); }
  void InvalidateMovingIn(const CellRange& cells);
  void Refresh(VolumeHandle moving);
  // Narrows a region to where a box keeps the cells `cells`.
  void KeepCells(const CellRange& cells, Bounds& low, Bounds& high) const;
  void ReleaseRemoved();
  std::uint32_t NextStamp() const;
  template <class Visit>
  void VisitSwept(const Bounds& box, float dx, float dy, float length, Visit&& visit) const;
  void SeeOnlyAhead(const Ray& ray, Collector& collector) const;
  void CollectAlongAxis(float originX, float originY, float dx, float dy, float length, LayerMask layers,
                        VolumeHandle ignore, Collector& collector) const;
  void Collect(const Bounds& box, float dx, float dy, float length, LayerMask layers, VolumeHandle ignore,
               Collector& collector) const;

  CellGrid grid_;
  std::vector<Bounds> box_;
  std::vector<HalfSize> half_;
  std::vector<Info> info_;
  std::vector<std::uint64_t> user_;
  // A moving volume's overlaps and cells cannot change while each edge of
  // its box stays strictly between regionLow_ and regionHigh_: most moves
  // cost eight comparisons. One that leaves is relinked at once (queries
  // between moves see it where it is) and marked in dirty_, a bit per
  // handle, which the step reads in handle order.
  std::vector<Bounds> regionLow_, regionHigh_;
  std::vector<std::uint64_t> dirty_;
  mutable std::vector<std::uint32_t> stamp_;  // queries look at each volume once
  mutable std::uint32_t stampNow_ = 0;
  ContactLists contacts_;

  std::vector<VolumeHandle> moving_;  // handles of moving volumes, increasing
  std::vector<VolumeHandle> freeHandles_, removed_;
  std::array<LayerMask, kLayerCount> reportMask_{};
  LayerMask movingLayers_ = 0;
  // The largest width and height a moving volume has had (rounded up),
  // and the same in whole cells, rounded up past it.
  float movingWidth_ = 0, movingHeight_ = 0;
  int movingSpanX_ = 0, movingSpanY_ = 0;

  std::vector<TriggerEvent> events_;
  std::vector<VolumeHandle> before_, after_;  // Refresh's scratch lists
};

inline bool TriggerWorld::MoveTo(VolumeHandle volume, float centerX, float centerY) {
  if (volume >= info_.size() || !info_[volume].live) return false;
  const HalfSize h = half_[volume];
  const Bounds box{centerX - h.x, centerY - h.y, centerX + h.x, centerY + h.y};
  if (!(box.minX < box.maxX && box.minY < box.maxY)) return false;  // NaN, infinite or too far for floats
  box_[volume] = box;
  if (!StrictlyInside(box, regionLow_[volume], regionHigh_[volume])) Moved(volume);
  return true;
}

}  // namespace engine::physics
