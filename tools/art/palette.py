"""Shared palette and small SVG helpers for every image generator, so the art reads as one set."""

# Rarity colours (same values the game uses for text and borders).
RARITY = {
    "common": "#969696",
    "uncommon": "#7ade6b",
    "rare": "#36bdf2",
    "epic": "#804acc",
    "legendary": "#e6a61f",
}

# Dark-fantasy base.
INK = "#160f1f"          # outlines
NIGHT = "#1e1730"        # deepest background
DUSK = "#2c2244"         # panel fill
PLUM = "#463463"         # raised panel
STONE = "#6b6478"        # stone, metal shadow
STEEL = "#b9c2cf"        # blades
STEEL_HI = "#eef3f8"     # blade highlight
WOOD = "#7a4a2a"
WOOD_DK = "#4d2c17"
LEATHER = "#8b5a3c"
GOLD = "#f5c542"
GOLD_DK = "#b7811d"
GEM = "#3fe0d0"
GEM_DK = "#1c8c9c"
BLOOD = "#c8323c"
EMBER = "#ff8a3d"
MOSS = "#5f8a3a"
BONE = "#e8dcc0"
PAPER = "#efe2c4"
PAPER_DK = "#cdb98f"
WHITE = "#ffffff"

OUTLINE_W = 3  # outline width at 128 px; scale with the canvas


def svg(width, height, body, view=None):
    """Wraps body in an SVG root whose pixel size is the rendered PNG size."""
    vb = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="{vb}">\n{body}\n</svg>\n')


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
