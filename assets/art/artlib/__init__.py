"""Picture generators of the game: each module lists the pictures it draws."""
