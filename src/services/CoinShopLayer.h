// The coin shop's panel: six coin packs bought through the store, the same in every scene.
#pragma once

#include <functional>

#include "engine/scene/Scene.h"

// The holder layer of the shop and everything on it: the panel, the title, the six pack
// buttons with their bonus badges, the store's prices beside them, the close button and the
// coin line. A scene adds it over a dimming layer of its own and decides what closing means;
// the layer owns the buy gate, so a pack pressed twice within `kBuyPause` is asked for once.
class CoinShopLayer : public lge::ColorLayer {
  public:
    static constexpr int kPackCount = 6;
    static constexpr float kBuyPause = 0.5f;

    // `onClose` runs when the close button is pressed.
    static CoinShopLayer* create(std::function<void()> onClose);

    // (Re)builds the coin line from the live coins and points `shopCoinLabel()` at it.
    void ShopCoin();
    bool coinLineBuilt() const { return coinLineBuilt_; }
    bool purchaseRequested() const { return purchaseRequested_; }
    bool buyGateOpen() const { return buyGateOpen_; }
    // Before the layer goes: forgets the coin label it made.
    void releaseCoinLabel();
    // Takes the layer off the screen, its coin label forgotten first.
    void dismiss();

  protected:
    CoinShopLayer() = default;
    bool init(std::function<void()> onClose);

  private:
    void buy(int pack);

    lge::ColorLayer* coinHolder_ = nullptr;
    bool coinLineBuilt_ = false;
    bool buyGateOpen_ = true;
    bool purchaseRequested_ = false;
};
