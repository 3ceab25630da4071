set(AMBIREX_LAYERS
    constants platform storage images drawingworker dsp content api analytics session processor ui/widgets systemwide
    ui/editor plugin app)
