"""One module per picture group; each exposes pictures() -> list[Picture] (cheap: draws nothing)."""
