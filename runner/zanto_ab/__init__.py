"""zanto_ab: plays paired games of coach variants and says whether one wins more."""
