#pragma once
// The texts of the career menu's confirmation pop-ups.

#include <string>

namespace career {

struct PopUpManager {
  std::string TitleMoreGame = "MORE GAMES";
  std::string ContentMoreGame = "DO YOU WANT TO PLAY OUR OTHER  GAMES ?";
  std::string TitleExit = "Quit";
  std::string ContentExit = "Do you really want to\nquit this game?";
  std::string TitlePurchase = "PURCHASE";
  std::string TitleRateUs = "RATE US";
  std::string ContentRateUs = "LIKE THE GAME ? PLEASE GIVE US GOOD RATING";
  std::string carTexture = "Are you sure you want to buy this Item for ";
};

/// The kinds of pop-up, as stored in "popUpManager".
enum class PopUpKind { MoreGames = 1, Quit = 2, BuyCar = 3, Rate = 4, BuyTexture = 5 };

}  // namespace career
