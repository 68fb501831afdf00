-- The company options row every login reads. Closing by settlement date; every other
-- option off (empty text, as the options form writes an unticked box); the payment term
-- empty means the default number of days.
INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret2, tr_ret3, tr_ret4, tr_ret5, tr_ret6, tr_ret7, tr_logo)
VALUES ('01', '1', '', '', '', '', '', '', '');
