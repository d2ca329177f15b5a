// A layer above the screen.
