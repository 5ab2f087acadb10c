"""The stand-in's pictures the measurements play: name, then the stand-in's options that draw it."""

PICTURES = {
    "default": [],
    "floor": ["--cell-width", "12", "--cell-height", "16", "--board-left", "20", "--board-top", "13",
              "--frame", "3", "--gap", "4", "--floor"],
}


def check_options(picture):
    """What the game log's check needs to know of the picture: whether it has a floor."""
    return ["--floor"] if "--floor" in PICTURES[picture] else []
