"""Word lists of the puzzle languages: answers in the board's form with short clues."""
