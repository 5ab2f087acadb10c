"""Tessolan's measurement tool: the measurements, the soak and the fuzz corpus, one command each
(see main.py), sharing the Wine environment, process handling, the reader of counts lines and
the stand-in's option limits."""
